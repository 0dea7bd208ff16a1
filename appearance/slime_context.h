#pragma once
// What a slime's components ask of the run besides the registry: the recipe material's answers and
// the making sequence. The composition root builds one and the scene builders hand it to the
// components that ask; it must outlive them. Idle() answers with the base material and no making.
class Slime_MakingSteps;
class Slime_RecipeMaterial;

class Slime_Context {
public:
    // Null members fall back to the idle answers.
    explicit Slime_Context(const Slime_RecipeMaterial* material = nullptr,
                           const Slime_MakingSteps* making = nullptr);

    const Slime_RecipeMaterial& Material() const { return *material_; }
    const Slime_MakingSteps& Making() const { return *making_; }
    void SetMaterial(const Slime_RecipeMaterial* material);
    void SetMaking(const Slime_MakingSteps* making);

    static const Slime_Context& Idle();

private:
    const Slime_RecipeMaterial* material_;
    const Slime_MakingSteps* making_;
};
