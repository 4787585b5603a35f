// The program's frames and reply tests, and what a handler does by default.
// The step machine and the exchange inside it are link/Exchange.cpp.

#include "link/ModCommFun.h"

#include "core/edition/EditionProfile.h"

namespace ModCommFun {

// ---- the program's frames and reply tests --------------------------------------

CommBytes FactoryFrame() {
    return LinkProto::FactoryFrame(Edition::CurrentProfile().Factory.FactoryCommand);
}

bool IsProgramAck(const CommBytes& reply) {
    return LinkProto::IsProgramAck(reply, Edition::CurrentProfile().Factory.HandshakeAnswer);
}

std::optional<TRadioIdent> ParseModelReply(const CommBytes& reply) {
    auto id = LinkProto::ParseIdentification(reply);
    if (id) id->Model = GetModelAlias(id->Model);
    return id;
}

std::string GetModelAlias(const std::string& code) {
    return Edition::ModelAlias(code);
}

bool IsSameModel(const std::string& programModel, const std::string& radioModel, int32_t mode) {
    const std::string radio = GetModelAlias(radioModel);
    if (GetModelAlias(programModel) == radio) return true;
    return mode != kModeWrite && Edition::IsBuildModel(radio);
}

int32_t PlanEnd() {
    return Edition::CurrentProfile().ImageEnd;
}

// ---- handlers ----------------------------------------------------------------------------------------

std::optional<TBlockPlan> ExchangeHandler::Plan(const Exchange&) const {
    return std::nullopt;
}

void ExchangeHandler::OnEnd(Exchange&, bool) {}

} // namespace ModCommFun
