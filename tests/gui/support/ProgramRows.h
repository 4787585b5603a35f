#pragma once
// The programming programs as the data rows of a form test name them: one row
// for each row of the profile table, named and keyed by its program name.

#include "core/edition/EditionProfile.h"
#include "unit/ProfileScope.h"

#include <QString>
#include <QTest>

// The profile row of a program of those rows.
inline const TEditionProfile& ProfileOf(const QString& program) {
    return ProgramRow(program.toStdString());
}

// The "program" column of a test's data, a row for every programming program.
inline void AddProgramRows() {
    QTest::addColumn<QString>("program");
    for (const TEditionProfile* p : Edition::AllProfiles()) {
        const QString name =
            QString::fromUtf8(p->ProgramName.data(), static_cast<qsizetype>(p->ProgramName.size()));
        QTest::newRow(name.toUtf8().constData()) << name;
    }
}
