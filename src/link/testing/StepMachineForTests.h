#pragma once
// For tests, benchmarks and fuzzing only: a look inside a step machine, its
// exchange's state under the link's names and the steps a test drives by hand,
// and the port search's own state.

#include "link/Exchange.h"
#include "link/ModCommFun.h"
#include "link/ModTestComm.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ModCommFun {

// The exchange of one machine (the machine outlives it).
struct StepMachineForTests {
    explicit StepMachineForTests(StepMachine& machine)
        : x(*machine.x_), gCommMode(x.gCommMode), gCommStep(x.gCommStep), gCommAddr(x.gCommAddr),
          gCommStartAddr(x.gCommStartAddr), gCommEndAddr(x.gCommEndAddr), gRetryProgram(x.gRetryProgram),
          gRetryBlock(x.gRetryBlock), gWriteEnable(x.gWriteEnable), gFactoryComm(x.gFactoryComm),
          gReadLen(x.gReadLen), gCommData(x.gCommData), gRadioBand(x.gRadioBand),
          gRadioBandText(x.gRadioBandText), gInputPassWord(x.gInputPassWord), speed(x.speed_) {}

    Exchange& x;
    int32_t& gCommMode;
    int16_t& gCommStep;
    int32_t& gCommAddr;
    int32_t& gCommStartAddr;
    int32_t& gCommEndAddr;
    int16_t& gRetryProgram;
    std::vector<int16_t>& gRetryBlock;
    bool& gWriteEnable;
    bool& gFactoryComm;
    int32_t& gReadLen;
    ModComm::TCommImage& gCommData;
    int16_t& gRadioBand;
    std::string& gRadioBandText;
    std::string& gInputPassWord;
    ModCommSpeed::TCommSpeed& speed; // gSkipList, gBlockCount, gBlockTotal, gLastPercent

    CommHost* Host() const { return x.host_; }
    bool SetPlanOfMode() { return x.SetPlanOfMode(); }
    std::size_t PlanBlockCount() const { return x.PlanBlockCount(); }
    bool OpenCommPort() { return x.OpenCommPort(); }
    void SendEndCmd() { x.SendEndCmd(); }
    void SendEndAndRestart() { x.SendEndAndRestart(); }
    void ShowCommProgress() { x.ShowCommProgress(); }
    bool IsReadReply(const CommBytes& reply) const { return x.IsReadReply(reply); }
    bool IsModelReply(const CommBytes& reply) { return x.IsModelReply(reply); }
    bool IsPassWordReply(const CommBytes& reply) const { return x.IsPassWordReply(reply); }
    void SaveReadData(const CommBytes& reply) { x.SaveReadData(reply); }
};

} // namespace ModCommFun

namespace ModTestComm {

// The state of one port search.
struct PortSearchForTests {
    explicit PortSearchForTests(PortSearch& search)
        : search(search), gSearchFirstAnswer(search.gSearchFirstAnswer),
          gSearchSavedMode(search.gSearchSavedMode) {}

    PortSearch& search;
    bool& gSearchFirstAnswer;
    int32_t& gSearchSavedMode;

    // The model check of a try, on the exchange of the machine the search runs on.
    bool CheckSearchModel(ModCommFun::StepMachine& machine) {
        return search.CheckSearchModel(ModCommFun::StepMachineForTests(machine).x);
    }
};

} // namespace ModTestComm
