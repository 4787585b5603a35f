/*
 * Looks up dialog rows by linear search; the first match wins, and the returned pointers lead into
 * the table, so they last only as long as it does.
 */
#include "mainwindow/EditDialogs.h"

#include <algorithm>

namespace {

template <class Name>
const TEditDialog* FindRow(const std::vector<TEditDialog>& rows, std::string_view value, Name name) {
    // Rows without a tree node have an empty key, which an empty search would otherwise match.
    if (value.empty()) return nullptr;
    const auto it = std::ranges::find(rows, value, name);
    return it != rows.end() ? &*it : nullptr;
}

} // namespace

const TEditDialog* EditDialogs::Find(std::string_view form) const {
    return FindRow(rows_, form, &TEditDialog::Form);
}

const TEditDialog* EditDialogs::ByTreeKey(std::string_view key) const {
    return FindRow(rows_, key, [](const TEditDialog& d) { return d.Node.Key; });
}

const TEditDialog* EditDialogs::ChannelEditor() const {
    const auto it = std::ranges::find_if(rows_, [](const TEditDialog& d) { return bool(d.OpenChannel); });
    return it != rows_.end() ? &*it : nullptr;
}
