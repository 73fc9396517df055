// virtual_pad.h -- SDL's virtual game controller as the player's pad: attached as the only joystick, and a pad
// player that makes one change to it each pump while a screen waits for the pad
#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "host/pump.h"

struct pad_step {
    SDL_GameControllerButton button;  // SDL_CONTROLLER_BUTTON_INVALID: the left stick's axis instead
    SDL_GameControllerAxis axis;
    int value;                        // 1 or 0 for a button, the axis value for the stick
};
constexpr pad_step hold(SDL_GameControllerButton button) { return {button, SDL_CONTROLLER_AXIS_INVALID, 1}; }
constexpr pad_step let_go(SDL_GameControllerButton button) { return {button, SDL_CONTROLLER_AXIS_INVALID, 0}; }
constexpr pad_step stick_x(int value) { return {SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_LEFTX, value}; }
constexpr pad_step stick_y(int value) { return {SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_LEFTY, value}; }

// A virtual joystick SDL takes for a game controller: every axis, and the buttons up to the D-pad's.
SDL_VirtualJoystickDesc game_controller_description(const char* name);

// Starts SDL's controller support and attaches the pad, opened, under `name`. Skips the test when there is no
// controller support or a real joystick is plugged in, fails it when the pad cannot be attached; the caller
// looks at IsSkipped() and HasFatalFailure() after the call.
void attach_virtual_pad(const char* name);
// Closes the pad and SDL.
void detach_virtual_pad();
void apply_pad_step(const pad_step& step);
// Lets go of every button and puts every stick back that the steps touched.
void let_go_of_pad(const std::vector<pad_step>& steps);

// While `*waiting` is on, each pump of pad_window makes the next change to the pad; then the window's half of
// the pump runs as the window does it: every event to the controllers, then one poll. When the steps are spent
// and the screen still waits `pumps_to_take_the_last` pumps later, the player closes the window, as also after
// too many pumps without the screen waiting.
struct pad_player {
    std::vector<pad_step> steps;
    const bool* waiting = nullptr;
    int pumps_to_take_the_last = 0;
    std::size_t applied = 0;
    bool waited_after_last = false;  // the screen still waited after the last change
    int idle_pumps = 0;
    int pumps_after_last = 0;
};
extern pad_player pad_player_now;
extern const window_pump pad_window;
