/*
 * Gives the shared radio records their single definition and default starting state.
 */
#include "core/records/RadioData.h"

bool gRadioKilled = false;
bool gRadioStunned = false;

TRadioData gRadioData;
TChannelArray gChannel{};
// Starts equal to gRadioData, so the two compare as unchanged until one is modified.
TRadioData gFileData;
TChannelArray gFileChannel{};
TFunctionData gEditFunctionData;
TOptionData gEditOptionData;
TMSKData gEditMSKData;
std::array<TCommBookEntry, kCommBookSlots> gEditCommBook{};
TGroupData gGroupTemp;
TRadioInfo gRadioInfo;
TChannel gCurChannelData;
TChannel gClipChannel;
