// host_input.h -- the input layer plugged into the window: keys, controllers plugged in and out, their polls
#pragma once

// Plugs the key handler and the controllers into the window's pump. Start-up calls it once, before the window
// opens; until then keys and controllers reach nothing.
void plug_input_into_host();
