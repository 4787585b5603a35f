#pragma once
// The radio commands' side of a window in the link tests: a save command that
// answers as `save` says (saved by default), no grid editors to store.

#include "mainwindow/MainLink.h"

#include <functional>

struct TestCommandOwner : LinkCommandOwner {
    std::function<bool()> save = [] { return true; };
    bool SaveBeforeRead() override { return save(); }
    void CommitOpenEditor() override {}
};
