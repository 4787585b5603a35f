#pragma once
// New data: the defaults of the whole radio data (core/ModDataDefine.h) with the
// initial data file of the model and band (core/files/ModPreFile.h) made the
// working data and the baseline; what start-up, File New and a model or band
// change run. The functions keep the names of the modules they belong to.

namespace ModDataDefine {

// New data: clears the radio's kill and stun flags and the clipboard flags, sets
// gIsNewFile and the paths "new.dat" / "new.cb", empties the radio data and every
// channel slot, fills every default, clears the banks (edition A), resets the FM
// memories, adds the default channels and,
// unless gNoInitFile is set, loads the initial data file of gModel and gBandIndex.
// The working data and the baseline are equal afterwards.
void NewData();

// The initial data file of gModel and gBandIndex ("\Init\<model>_<band>.dat"),
// else the own model's band-0 file without its channels. A missing or bad file
// leaves the defaults; either way the result is the baseline.
void LoadInitData();

} // namespace ModDataDefine

namespace ModPreFile {

// New data, then the three grids redrawn.
void NewDataAndShow();

} // namespace ModPreFile
