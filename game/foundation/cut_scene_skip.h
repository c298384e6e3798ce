#pragma once
// What skips a cut scene or the start splash: a click, a touch, Enter, Esc, Space or any
// gamepad button. Players relaunching the game should not sit through twenty seconds of
// intro every time; with nothing pressed the timed hand-offs run as before.
namespace ks {

class InputService;

// True in the frame one of the skip inputs went down.
bool cutSceneSkipPressed(const InputService& input);

}  // namespace ks
