/*
 * Keeps one current target for the cargo run and moves it between pick-up and drop points.
 * onRandomlyObj chooses a pick-up point, loaded() turns a cargo kind into that kind's next drop
 * point through advance(), and delivered() goes back to a pick-up point. currentObj carries the
 * target from those calls to onFrame, which turns the trolley's arrow towards it while startLookAt
 * is set.
 */
#include "game/modes/freeride/objects_for_transport.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/race/players_spawn_manager.h"
#include "game/vehicles/quad_bike_rig.h"

namespace ks {

Ref<ObjectsForTransport> ObjectsForTransport::instance;

KS_REGISTER_COMPONENT(ObjectsForTransport) {
    type.field("highlightPickupObj", &ObjectsForTransport::highlightPickupObj)
        .field("dropHighLightObjBox", &ObjectsForTransport::dropHighLightObjBox)
        .field("dropHighLightObjBarrels", &ObjectsForTransport::dropHighLightObjBarrels)
        .field("dropHighLightObjWood", &ObjectsForTransport::dropHighLightObjWood)
        .field("currentObj", &ObjectsForTransport::currentObj)
        .field("startLookAt", &ObjectsForTransport::startLookAt)
        .field("num", &ObjectsForTransport::num)
        .field("countBox", &ObjectsForTransport::countBox)
        .field("countBarrel", &ObjectsForTransport::countBarrel)
        .field("countWood", &ObjectsForTransport::countWood)
        .op("onRandomlyObj", &ObjectsForTransport::onRandomlyObj)
        .op("onBoxHighlightObj", &ObjectsForTransport::onBoxHighlightObj)
        .op("onBarrelHighLightObj", &ObjectsForTransport::onBarrelHighLightObj)
        .op("onWoodHighLightObj", &ObjectsForTransport::onWoodHighLightObj)
        .op("offAllHighlightedPickupObj", &ObjectsForTransport::offAllHighlightedPickupObj)
        .op("offAllDropHighLightObjBox", &ObjectsForTransport::offAllDropHighLightObjBox)
        .op("offAllDropHighLightObjBarrel", &ObjectsForTransport::offAllDropHighLightObjBarrel)
        .op("offAllDropHighLightObjWood", &ObjectsForTransport::offAllDropHighLightObjWood);
}

// With 4 points the counter runs 0, 1, 2, 3, 1: after 3 the next would be 4, past the end, so it
// wraps to 1. A negative or outsized count also lands on 1, so a result other than -1 is a valid
// index.
int nextDropPoint(int count, int points) {
    if (points < 2) return -1;
    const int next = count + 1;
    return next >= 1 && next < points ? next : 1;
}

namespace {

// Trigger and mesh are switched apart from the object's active state, so a delivered point can
// still show its cargo child while it no longer reacts.
void setLit(SceneObject& point, bool trigger, bool mesh) {
    for (Collider* shape : point.getComponents<Collider>()) shape->setEnabled(trigger);
    if (auto* look = point.getComponent<MeshRenderer>()) look->setEnabled(mesh);
}

// Hides a kind's drop points, each ready to be lit again: trigger and mesh on, cargo hidden.
void hideDropPoints(std::vector<Ref<SceneObject>>& points) {
    for (Ref<SceneObject>& ref : points) {
        SceneObject* point = ref.get();
        if (!point) continue;
        setLit(*point, true, true);
        if (point->childCount() > 0) point->child(0).setActive(false);
        point->setActive(false);
    }
}

}  // namespace

void ObjectsForTransport::onCreate() { instance = this; }

void ObjectsForTransport::onDestroy() {
    // A later instance may have taken the slot in onCreate; an older one going away must not clear
    // it.
    if (instance.get() == this) instance.reset();
}

void ObjectsForTransport::onEnable() { onRandomlyObj(); }

void ObjectsForTransport::onStart() {
    // currentObj and num keep their values here; clearing startLookAt is what stops the arrow from
    // following a hidden point.
    startLookAt = false;
    offAllHighlightedPickupObj();
    offAllDropHighLightObjBox();
    offAllDropHighLightObjBarrel();
    offAllDropHighLightObjWood();
}

void ObjectsForTransport::onRandomlyObj() {
    offAllHighlightedPickupObj();
    if (highlightPickupObj.empty()) return;
    // num indexes the vector directly, so the draw must exclude its upper bound: with 4 points, 0
    // to 3. The same point may come up twice running.
    num = engine().random().range(0, static_cast<int>(highlightPickupObj.size()));
    if (SceneObject* lit = highlightPickupObj[num].get()) {
        lit->setActive(true);
        currentObj = lit;
    }
}

void ObjectsForTransport::advance(std::vector<Ref<SceneObject>>& points, int& count) {
    const int next = nextDropPoint(count, static_cast<int>(points.size()));
    // Checked before anything is hidden, so a kind without a usable point leaves its counter, its
    // lit point and currentObj as they were.
    if (next < 0 || !points[next]) {
        Log::warning("ObjectsForTransport: no drop point to light for this cargo");
        return;
    }
    // This also resets the point of this kind's last delivery, whose cargo was still on show and
    // whose trigger was off.
    hideDropPoints(points);
    count = next;
    points[next]->setActive(true);
    currentObj = points[next];
}

void ObjectsForTransport::onBoxHighlightObj() { advance(dropHighLightObjBox, countBox); }
void ObjectsForTransport::onBarrelHighLightObj() { advance(dropHighLightObjBarrels, countBarrel); }
void ObjectsForTransport::onWoodHighLightObj() { advance(dropHighLightObjWood, countWood); }

void ObjectsForTransport::loaded(const std::string& kind) {
    if (kind == "Barrels") onBarrelHighLightObj();
    else if (kind == "Box") onBoxHighlightObj();
    else onWoodHighLightObj();
}

void ObjectsForTransport::delivered(SceneObject& dropPoint) {
    if (dropPoint.childCount() > 0) dropPoint.child(0).setActive(true);
    // With the trigger off the point cannot take a second load. The object itself stays active, or
    // the cargo child just shown would vanish with it.
    setLit(dropPoint, false, false);
    onRandomlyObj();
}

void ObjectsForTransport::offAllHighlightedPickupObj() {
    for (Ref<SceneObject>& point : highlightPickupObj)
        if (point) point->setActive(false);
}

void ObjectsForTransport::offAllDropHighLightObjBox() { hideDropPoints(dropHighLightObjBox); }
void ObjectsForTransport::offAllDropHighLightObjBarrel() { hideDropPoints(dropHighLightObjBarrels); }
void ObjectsForTransport::offAllDropHighLightObjWood() { hideDropPoints(dropHighLightObjWood); }

void ObjectsForTransport::onFrame() {
    if (!startLookAt || !currentObj) return;
    // Looked up afresh each frame, so a replaced trolley is followed without a stale reference; a
    // missing link just skips the arrow.
    PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    SceneObject* trolley = spawn ? spawn->atvTrolley.get() : nullptr;
    QuadBikeRig* rig = trolley ? trolley->getComponentInChildren<QuadBikeRig>(true) : nullptr;
    if (SceneObject* arrow = rig ? rig->arrowPoint.get() : nullptr) {
        if (arrow->childCount() > 0) arrow->child(0).setActive(true);
        arrow->transform().lookAt(currentObj->transform().position());
    }
}

}  // namespace ks
