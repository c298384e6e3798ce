#pragma once
// ObjectsForTransport: the cargo run's targets. One pick-up point is lit at a time; loading a
// kind lights that kind's next drop point, and the trolley's arrow points at whichever is the
// current target. The per-kind drop counters carry on from run to run.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

// The drop point a kind's counter moves to after `count`, with `points` drop points of that
// kind: the next one, never point 0, and back to point 1 after the last (a run must never be
// left with a load and nowhere to take it). -1 when the kind has no point past 0.
int nextDropPoint(int count, int points);

class ObjectsForTransport : public Component {
public:
    static Ref<ObjectsForTransport> instance;

    std::vector<Ref<SceneObject>> highlightPickupObj;
    std::vector<Ref<SceneObject>> dropHighLightObjBox, dropHighLightObjBarrels, dropHighLightObjWood;
    Ref<SceneObject> currentObj;
    bool startLookAt = false;
    int num = 0;
    int countBox = 0, countBarrel = 0, countWood = 0;

    // Lights one pick-up point at random; it becomes the arrow's target.
    void onRandomlyObj();
    // A load of boxes, barrels or wood was taken: that kind's next drop point lights.
    void onBoxHighlightObj();
    void onBarrelHighLightObj();
    void onWoodHighLightObj();
    // A load of `kind` ("Barrels", "Box", anything else wood) was taken.
    void loaded(const std::string& kind);
    // `dropPoint` took its load: its cargo shows, its trigger and mesh go, a pick-up point lights.
    void delivered(SceneObject& dropPoint);
    void offAllHighlightedPickupObj();
    void offAllDropHighLightObjBox();
    void offAllDropHighLightObjBarrel();
    void offAllDropHighLightObjWood();

    void onCreate() override;
    void onDestroy() override;
    void onEnable() override;
    void onStart() override;
    void onFrame() override;

private:
    void advance(std::vector<Ref<SceneObject>>& points, int& count);
};

}  // namespace ks
