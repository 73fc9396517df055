// room_session.h -- a scripted session begun on a level drawn as a map, for the tests of quick keys and rewind
#pragma once

#include <string>

#include "game/game_fixture.h"
#include "game/play_session.h"
#include "game/step_pass.h"
#include "settings/settings.h"

// Level 1 of a kit volume drawn as `map`, begun under the rules of `physics` with quick save on and rewind as
// given; the session finished and the settings put back at the end.
struct room_session {
    game_fixture fixture;
    settings saved = active_settings;
    const game_hooks hooks;
    room_session(const std::string& map, int physics, bool rewind) {
        fixture.set_level(0, map.c_str());
        fixture.load();
        active_settings.physics = physics;
        active_settings.quick_save = 1;
        active_settings.rewind = rewind ? 1 : 0;
        start_session(fixture.volume, 0, 5, hooks);
        session.scripted = true;
        begin_session_level();
        rules_in_play().begin();
    }
    ~room_session() {
        finish_session();
        active_settings = saved;
    }
};
