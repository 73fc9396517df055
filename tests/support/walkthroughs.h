// walkthroughs.h -- the demo volumes' walkthrough scripts, one a level, for the rules they were written for
#pragma once

#include <map>
#include <string>

enum class walkthrough_rules { classic, modern };

// The scripts of content/volume<N>/walkthrough.txt, by level: lines "level N: SCRIPT", and "modern N: SCRIPT" for
// a level whose classic script does not finish it under the modern rules; ';' starts a comment. "modern N: -"
// marks a level nobody has yet found a way through under the modern rules. A line of another shape is a failure
// of the calling test.
std::map<int, std::string> read_walkthrough(const std::string& content, int volume, walkthrough_rules rules);
