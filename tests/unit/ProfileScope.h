#pragma once
// The profile rows as tests reach them: a program's row by its name, the rows of
// an edition, and a scope that puts a row in force (the row in force before
// comes back at its end). Every row of the table is Edition::AllProfiles().

#include "core/edition/EditionProfile.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// The row of the profile table named so. A test names a program only where the
// behaviour belongs to that program; a name the table does not hold stops the run.
inline const TEditionProfile& ProgramRow(std::string_view name) {
    const TEditionProfile* row = Edition::ProfileByName(name);
    if (row == nullptr) {
        std::fprintf(stderr, "no row of the edition profile table is named %s\n", std::string(name).c_str());
        std::abort();
    }
    return *row;
}

// A row as test messages and parameter names show it: by its program name.
inline void PrintTo(const TEditionProfile* row, std::ostream* os) {
    if (row == nullptr)
        *os << "(no row)";
    else
        *os << row->ProgramName;
}

// The rows of one edition, in the table's order.
inline std::vector<const TEditionProfile*> EditionRows(TEdition edition) {
    std::vector<const TEditionProfile*> rows;
    for (const TEditionProfile* row : Edition::AllProfiles())
        if (row->Edition == edition) rows.push_back(row);
    return rows;
}

class ProfileScope {
public:
    explicit ProfileScope(const TEditionProfile& p) : before_(Edition::CurrentProfile()) {
        Edition::SetCurrentProfile(p);
    }
    ~ProfileScope() { Edition::SetCurrentProfile(before_); }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

private:
    const TEditionProfile& before_;
};
