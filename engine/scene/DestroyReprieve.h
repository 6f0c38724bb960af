#pragma once
// Keeps part of a tree that Destroy has already marked: a pool hands its copies on to the next
// user once the tree they are in has been drawn for the last time, instead of copying them anew.
//
// - `object` must be marked only because an ancestor's Destroy marked its tree: when Destroy was
//   asked for the object itself or for anything below it, or when `parent` is marked too, nothing
//   changes and the answer is false.
// - Otherwise the object and its tree are unmarked and moved under `parent` (local pose kept;
//   null makes it a root of its scene), and live on as if never marked. Routines stopped by the
//   marking stay stopped; activation follows the new parent at once.
namespace engine {

class GameObject;
class Transform;

bool SpareFromDestroy(GameObject* object, Transform* parent);

}  // namespace engine
