// Small helpers the template builders share: a mesh object under a parent, a plain material,
// and the layer of a whole subtree.
#pragma once

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"

#include <string>

namespace td::parts {

MaterialPtr Plain(Color c, const char* shader = "Standard");
// A child object drawing `mesh` with `material`.
GameObject* Part(GameObject* parent, const std::string& name, MeshPtr mesh, MaterialPtr material,
                 Vector3 position = Vector3(0), Vector3 scale = Vector3(1));
// An empty child object.
GameObject* Node(GameObject* parent, const std::string& name, Vector3 position = Vector3(0));
// Puts `obj` and its descendants on `layer`.
void SetLayer(GameObject* obj, int layer);

}  // namespace td::parts
