/*
 * Creates scene objects in the current world for the template builders; Part builds on Node, and
 * both place the object relative to its parent.
 */
#include "models/SceneParts.h"

#include "engine/MeshRenderer.h"
#include "engine/World.h"

namespace td::parts {

MaterialPtr Plain(Color c, const char* shader) {
    auto m = std::make_shared<Material>(shader);
    m->SetColor("_Color", c);
    return m;
}

GameObject* Node(GameObject* parent, const std::string& name, Vector3 position) {
    // A null parent is allowed and passes a null transform on to CreateObject.
    GameObject* obj = World::Current().CreateObject(name, parent ? parent->transform() : nullptr);
    obj->transform()->SetLocalPosition(position);
    return obj;
}

GameObject* Part(GameObject* parent, const std::string& name, MeshPtr mesh, MaterialPtr material, Vector3 position,
                 Vector3 scale) {
    GameObject* obj = Node(parent, name, position);
    obj->transform()->SetLocalScale(scale);
    obj->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return obj;
}

void SetLayer(GameObject* obj, int layer) {
    obj->layer = layer;
    // Walks the children present now; a child attached later is not touched.
    for (Transform* c : obj->transform()->children()) SetLayer(c->gameObject(), layer);
}

}  // namespace td::parts
