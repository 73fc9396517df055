// draw_tags.h -- the tags the classic step gives its masked draws: which moving thing each sprite is
#pragma once

// Smooth movement follows a sprite from step to step by its tag, so each moving thing keeps one tag for as long
// as it lives; entry i of a list is drawn with its list's base + i. Pieces that stay where they are (the
// foreground pieces, an explosion's pictures, the empty picture of a probe that only looks) are drawn with
// no_draw_tag (picture/shapes.h) and never glide.
constexpr int player_tag = 1;
constexpr int elevator_tag_base = 256;
constexpr int platform_tag_base = 512;
constexpr int crawler_tag_base = 768;
constexpr int flyer_tag_base = 832;
constexpr int walker_tag_base = 896;
constexpr int drop_tag = 1024;
constexpr int missile_tag = 1025;
constexpr int shot_tag = 1026;
constexpr int boulder_tag_base = 1280;
