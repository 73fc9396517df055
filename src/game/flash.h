// flash.h -- the background flash of an event
#pragma once

// Colour n (0-15) shown briefly behind the picture: triggers, terminals and deaths call it.
void flash(int colour);
