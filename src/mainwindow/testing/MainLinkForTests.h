#pragma once
// For tests only: the step machine of a program's link (a test waits for its
// exchange to end, or looks inside it through link/testing/StepMachineForTests.h).

#include "link/ModCommFun.h"
#include "mainwindow/MainLink.h"

struct MainLinkForTests {
    static ModCommFun::StepMachine& Machine(MainLink& link) { return link.machine_; }
};
