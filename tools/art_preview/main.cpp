// art_preview: draws contact sheets of the game's generated art with the CPU rasteriser.
//
//   art_preview floor out.png      the floor picture and the board around it
//   art_preview towers out.png     every tower family and tier, and the rock
//   art_preview monsters out.png   bodies, accessories, faces and poses
//   art_preview effects out.png    projectiles and impacts
#include "SoftRaster.h"

#include "engine/Camera.h"
#include "engine/Light.h"
#include "engine/World.h"
#include "scene/PreviewScenes.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace td;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: art_preview floor|towers|monsters|effects|board OUT.png [width height]\n");
        return 2;
    }
    std::string scene = argv[1];
    int width = argc > 4 ? std::atoi(argv[3]) : 1136, height = argc > 4 ? std::atoi(argv[4]) : 640;
    World world;
    if (!PreviewScenes::Build(world, scene)) {
        std::fprintf(stderr, "art_preview: unknown scene %s\n", scene.c_str());
        return 2;
    }
    const char* frames = std::getenv("PREVIEW_FRAMES");
    int steps = frames ? std::atoi(frames) : 40;
    for (int i = 0; i < steps; ++i) world.Step(1.0f / 60.0f);
    Camera* cam = Camera::main();
    if (!cam) return 1;
    // PREVIEW_EYE="x,y,z" and PREVIEW_TARGET="x,y,z" move the camera for a closer look.
    auto vec = [](const char* env, Vector3& out) {
        const char* v = std::getenv(env);
        return v && std::sscanf(v, "%f,%f,%f", &out.x, &out.y, &out.z) == 3;
    };
    Vector3 eye, target;
    if (vec("PREVIEW_EYE", eye) && vec("PREVIEW_TARGET", target)) {
        cam->transform()->SetPosition(eye);
        cam->transform()->SetRotation(Quat::LookRotation(target - eye));
    }
    if (const char* fov = std::getenv("PREVIEW_FOV")) cam->field_of_view = static_cast<float>(std::atof(fov));
    preview::Image img = preview::Render(world, *cam, width, height, 2);
    if (!preview::WritePng(img, argv[2])) return 1;
    std::printf("wrote %s\n", argv[2]);
    return 0;
}
