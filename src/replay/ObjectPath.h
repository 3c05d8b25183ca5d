// A name for an object that finds it again in another world that played the same run: the
// names from its root down, each with its place among same-named siblings ("Canvas#0/bar#0/
// btn_draw#1"), names escaped so a path is one word.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace td {

class GameObject;
class World;

std::string ObjectPath(const GameObject* obj);
// The segments of a path: each name (unescaped) with its place; false for a malformed path.
bool ParseObjectPath(const std::string& path, std::vector<std::pair<std::string, int>>& segments);
// The live object at `path`, or null.
GameObject* FindObjectByPath(const World& world, const std::string& path);

}  // namespace td
