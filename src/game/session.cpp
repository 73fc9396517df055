// session.cpp -- the running session's shared flags, and which rules play
#include "game/session.h"

#include "settings/settings.h"

session_flags session;

namespace {

// The modern rules (120 steps a second) are not built yet, so every game plays the classic step at the
// timer's pace whatever the physics setting says. The events and sounds then keep their classic forms too:
// under game.modern they would wait for the modern step's own Enter press (switches, terminals and locks
// could never be used) and leave explosions to a frame drawing that does not exist.
constexpr bool modern_rules_built = false;

}  // namespace

bool modern_rules_played() {
    return modern_rules_built && active_settings.physics == physics_modern;
}
