#pragma once
// The level records of the level table: one per racing level and one per stunt level.
#include "engine/core/registry.h"

namespace ks {

struct Levels {
    int opponent = 0;     // index into the kind's opponent-group template list
    int laps = 1;         // laps to drive
    int trackNumber = 0;  // 0..4
    int DayAndNightmode = 0;
    int weather = 0;
    int TrackStyle = 0;
};

struct StuntModeLevels {
    int trackNumber = 0;
    int DayAndNightmode = 0;
    int weather = 0;
    int TrackStyle = 0;
};

}  // namespace ks

KS_RECORD(ks::Levels) {
    r.field("opponent", &ks::Levels::opponent)
        .field("laps", &ks::Levels::laps)
        .field("trackNumber", &ks::Levels::trackNumber)
        .field("DayAndNightmode", &ks::Levels::DayAndNightmode)
        .field("weather", &ks::Levels::weather)
        .field("TrackStyle", &ks::Levels::TrackStyle);
}

KS_RECORD(ks::StuntModeLevels) {
    r.field("trackNumber", &ks::StuntModeLevels::trackNumber)
        .field("DayAndNightmode", &ks::StuntModeLevels::DayAndNightmode)
        .field("weather", &ks::StuntModeLevels::weather)
        .field("TrackStyle", &ks::StuntModeLevels::TrackStyle);
}
