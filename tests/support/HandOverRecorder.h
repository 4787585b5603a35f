#pragma once
// The program's hand-over side for the life of the object
// (ModVerionMana::SetHandOverSide): it answers whether the data changed and
// whether a save worked as told, and counts what the hand-over asks of it.

#include "core/ModVerionMana.h"

#include <string>
#include <vector>

class HandOverRecorder : public ModVerionMana::HandOverSide {
public:
    HandOverRecorder() { ModVerionMana::SetHandOverSide(this); }
    ~HandOverRecorder() override {
        if (ModVerionMana::GetHandOverSide() == this) ModVerionMana::SetHandOverSide(nullptr);
    }
    HandOverRecorder(const HandOverRecorder&) = delete;
    HandOverRecorder& operator=(const HandOverRecorder&) = delete;

    bool IsDataChanged() override { return dataChanged; }
    bool SaveData() override {
        ++saves;
        calls.push_back("save");
        return saveWorks;
    }
    void ClosePort() override {
        ++portCloses;
        calls.push_back("close port");
    }
    void Quit() override {
        ++quits;
        calls.push_back("quit");
    }

    bool dataChanged = false; // what IsDataChanged answers
    bool saveWorks = true;    // what SaveData answers
    int saves = 0;
    int portCloses = 0;
    int quits = 0;
    std::vector<std::string> calls; // in order
};
