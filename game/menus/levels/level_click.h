#pragma once
// The grids' button sound: "click" through the audio manager, when there is one.
namespace ks {

void playLevelClick();

}  // namespace ks
