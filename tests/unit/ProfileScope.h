#pragma once
// Puts a program's profile row in force for a scope; the row in force before
// comes back at the end of it.

#include "core/edition/EditionProfile.h"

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
