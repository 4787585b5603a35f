#pragma once
// The three programming programs as the data rows of a form test name them, and
// the profile row of each.

#include "core/edition/EditionProfile.h"

#include <QTest>

enum Program { A, B761, B5270 };

// The profile row of a program of that list (edition A for any other number).
inline const TEditionProfile& ProfileOf(int program) {
    switch (program) {
    case B761:
        return Edition::EditionB761();
    case B5270:
        return Edition::EditionB5270();
    default:
        return Edition::EditionA();
    }
}

// The "program" column of a test's data, a row for each of the three programs.
inline void AddProgramRows() {
    QTest::addColumn<int>("program");
    QTest::newRow("A") << int(A);
    QTest::newRow("B761") << int(B761);
    QTest::newRow("B5270") << int(B5270);
}
