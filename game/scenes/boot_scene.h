/*
 * Declares the function that fills the boot scene with its objects.
 */
#pragma once
namespace engine {
class Scene;
}
void BuildBootScene(engine::Scene& scene);
