#pragma once
// Knocking a racing motorcycle's rider off from track-side logic: the crash flag is raised on
// whichever controller drives the vehicle, and the rider's own animation reacts to that flag.
namespace ks {

class SceneObject;

// Raises the crash flag of the motorcycle on `vehicle` (the physics controller or the stand-in
// model); false when the object carries neither.
bool crashMotorcycle(SceneObject& vehicle);

}  // namespace ks
