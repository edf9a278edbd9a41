// The start-up benchmark's probe (bench/startup_time.sh). With VORLENT_LAUNCH_NS set to the
// moment the program was launched (nanoseconds of the realtime clock, as `date +%s%N` gives
// it), the time from then until the main window's ribbon and the model shown (the first, or the
// one the command line opens) have both been painted
// is written to standard error as "first paint after N ms"; with VORLENT_QUIT_AFTER_PAINT set
// as well, the program then closes. Without them nothing is watched.
#pragma once

class wxWindow;

void WatchFirstPaint(wxWindow* frame);
