#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

namespace dw {
namespace {

using test::CarParts;
using test::PhysicsScene;

// The car's bottom edge height above the ground, in the world.
float ChassisClearance(const CarParts& car) {
    return car.root->TransformPoint({0.f, -0.25f}).y;
}

struct MotorCase {
    const char* name;
    float speed;  // degrees per second
    float direction;
};

class MotorSign : public ::testing::TestWithParam<MotorCase> {};

TEST_P(MotorSign, NegativeSpeedSpinsClockwiseAndDrivesTowardPlusX) {
    PhysicsScene w;
    test::MakeGround(w.scene());
    CarParts car = test::BuildCar(w.scene());
    car.root->SetPosition({0.f, 1.f});
    w.Steps(50);  // settle on the suspension
    const float x0 = car.root->position().x;

    test::SetMotors(car, GetParam().speed);
    w.Steps(100);

    EXPECT_GT((car.root->position().x - x0) * GetParam().direction, 3.f);
    EXPECT_GT(car.wheelBody[1]->angularVelocity() * GetParam().speed, 0.f);
    EXPECT_NEAR(car.root->rotation(), 0.f, 10.f);  // drove, did not flip
}

INSTANTIATE_TEST_SUITE_P(Speeds, MotorSign,
                         ::testing::Values(MotorCase{"Forward", -720.f, 1.f},
                                           MotorCase{"Reverse", 720.f, -1.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WheelJoint2D, MotorSpeedIsInDegreesPerSecond) {
    PhysicsScene w;
    CarParts car = test::BuildCar(w.scene());
    car.body->SetBodyType(BodyType2D::Static);  // held in the air: the wheels spin freely
    test::SetMotors(car, -360.f, 100.f);
    w.Steps(50);
    EXPECT_NEAR(car.joint[0]->jointSpeed(), -360.f, 1.f);
    EXPECT_NEAR(car.wheelBody[0]->angularVelocity(), -360.f, 1.f);
    EXPECT_EQ(car.joint[0]->motor(), (JointMotor2D{-360.f, 100.f}));

    car.joint[0]->SetUseMotor(false);
    EXPECT_FALSE(car.joint[0]->useMotor());
}

struct SuspensionCase {
    const char* name;
    float hz;
    float minClearance;
    float maxClearance;
};

class Suspension : public ::testing::TestWithParam<SuspensionCase> {};

// Wheels reach 0.45 + 0.35 = 0.8 m below the centre, the chassis' bottom edge 0.25 m:
// unsprung it would sit 0.55 m up; the spring takes a few centimetres of that.
TEST_P(Suspension, SpringHoldsTheChassisUp) {
    PhysicsScene w;
    test::MakeGround(w.scene());
    CarParts car = test::BuildCar(w.scene(), {.suspensionHz = GetParam().hz});
    car.root->SetPosition({0.f, 1.f});
    w.Steps(150);
    const float clearance = ChassisClearance(car);
    EXPECT_GT(clearance, GetParam().minClearance);
    EXPECT_LT(clearance, GetParam().maxClearance);
}

INSTANTIATE_TEST_SUITE_P(Springs, Suspension,
                         ::testing::Values(SuspensionCase{"FourHertz", 4.f, 0.4f, 0.56f},
                                           SuspensionCase{"NoSpring", 0.f, -0.1f, 0.05f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WheelJoint2D, ScaledCarTemplateKeepsItsWheelsAndDrives) {
    PhysicsScene w;
    test::MakeGround(w.scene());
    CarParts parts;
    const ObjectTemplate tmpl{"Car", [&](Scene& s) -> SceneObject& {
                                  parts = test::BuildCar(s, {.limited = true});
                                  return *parts.root;
                              }};
    SceneObject& car = w.engine().Instantiate(tmpl, {0.f, 2.f});
    w.Steps(10);  // joints built at full size, then the car shrinks
    car.SetLocalScale({0.3f, 0.3f, 1.f});
    w.Steps(100);

    // Across the suspension axis the wheel is held rigidly at the scaled anchor; along
    // it, within the scaled limits.
    for (int i = 0; i < 2; ++i) {
        const Vec2 local = car.InverseTransformPoint(parts.wheel[i]->position().xy());
        EXPECT_NEAR(local.x, i == 0 ? -0.7f : 0.7f, 0.01f) << i;
        EXPECT_NEAR(parts.wheel[i]->position().y, 0.3f * 0.35f, 0.01f) << "wheel on the ground";
        const float gap =
            (parts.joint[i]->anchorWorld() - parts.joint[i]->connectedAnchorWorld()).Length();
        EXPECT_LT(gap, 0.3f * 0.1f + 0.005f) << i;
    }
    const float startX = car.position().x;
    test::SetMotors(parts, -720.f, 2.f);
    w.Steps(100);
    EXPECT_GT(car.position().x - startX, 0.5f);
    const float reach = 0.3f * Vec2(0.7f, 0.45f).Length();
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR((parts.wheel[i]->position().xy() - car.position().xy()).Length(), reach, 0.06f);
}

TEST(WheelJoint2D, DestroyingTheWheelDropsTheJoint) {
    PhysicsScene w;
    test::MakeGround(w.scene());
    CarParts car = test::BuildCar(w.scene());
    car.root->SetPosition({0.f, 1.f});
    w.Steps(5);
    w.engine().Destroy(car.wheel[1]);
    w.Steps(5);
    EXPECT_EQ(car.joint[1]->connectedBody(), nullptr);
    EXPECT_EQ(car.joint[1]->jointSpeed(), 0.f);
    w.Steps(50);  // the other wheel still holds
    EXPECT_LT((car.wheel[0]->position().xy() - car.root->position().xy()).Length(), 1.f);
}

}  // namespace
}  // namespace dw
