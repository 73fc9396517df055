// session.cpp -- the running session's shared flags, and which rules play
#include "game/session.h"

#include "settings/settings.h"

session_flags session;

bool modern_rules_played() { return active_settings.physics == physics_modern; }
