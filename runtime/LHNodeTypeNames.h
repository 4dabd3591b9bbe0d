#pragma once
// The class names documents give their nodes ("class" of a node) and their
// animation properties ("type" of a property), and the names of the scene's
// physics boundary sections. The runtime's node and property factories, each
// class's documentType(), the content builder that writes the documents and
// the game that asks "is this the boundary?" all read them from here, so a
// name cannot be written one way by the builder and looked up another way by
// the loader. Header-only and free of every other header, for the tools.

namespace cf::nodetype {

// Layers, sprites, plain nodes and assets (runtime/).
inline constexpr char kBackUINode[] = "LHBackUINode";
inline constexpr char kUINode[] = "LHUINode";
inline constexpr char kSprite[] = "LHSprite";
inline constexpr char kNode[] = "LHNode";
inline constexpr char kAsset[] = "LHAsset";

// The game world, shapes and beziers (runtime/physics/).
inline constexpr char kGameWorld[] = "LHGameWorldNode";
inline constexpr char kBezier[] = "LHBezier";
inline constexpr char kShape[] = "LHTexturedShape";

// Joints (runtime/physics/), built in a scene's late-loading pass.
inline constexpr char kRopeJoint[] = "LHRopeJoint";
inline constexpr char kRevoluteJoint[] = "LHRevoluteJoint";
inline constexpr char kDistanceJoint[] = "LHDistanceJoint";
inline constexpr char kWeldJoint[] = "LHWeldJoint";
inline constexpr char kPrismaticJoint[] = "LHPrismaticJoint";
inline constexpr char kWheelJoint[] = "LHWheelJoint";
inline constexpr char kPulleyJoint[] = "LHPulleyJoint";
inline constexpr char kGearJoint[] = "LHGearJoint";

// Bones (runtime/animation/).
inline constexpr char kBone[] = "LHBone";
inline constexpr char kBoneNodes[] = "LHBoneNodes";

// Camera and parallax (runtime/camera/).
inline constexpr char kCamera[] = "LHCamera";
inline constexpr char kParallax[] = "LHParallax";
inline constexpr char kParallaxLayer[] = "LHParallaxLayer";

// Water and gravity areas (runtime/water/).
inline constexpr char kWater[] = "LHWaves";
inline constexpr char kGravityArea[] = "LHAreaGravity";

// The four sections of the physics boundary a scene builds around its world.
inline constexpr char kTopBoundary[] = "LHPhysicsTopBoundary";
inline constexpr char kRightBoundary[] = "LHPhysicsRightBoundary";
inline constexpr char kBottomBoundary[] = "LHPhysicsBottomBoundary";
inline constexpr char kLeftBoundary[] = "LHPhysicsLeftBoundary";

}  // namespace cf::nodetype

namespace cf::propertytype {

// Animation property classes: one node's track, and its descendants' track.
inline constexpr char kPosition[] = "LHPositionProperty";
inline constexpr char kChildrenPositions[] = "LHChildrenPositionsProperty";
inline constexpr char kRotation[] = "LHRotationProperty";
inline constexpr char kChildrenRotations[] = "LHChildrenRotationsProperty";
inline constexpr char kScale[] = "LHScaleProperty";
inline constexpr char kChildrenScales[] = "LHChildrenScalesProperty";
inline constexpr char kOpacity[] = "LHOpacityProperty";
inline constexpr char kChildrenOpacities[] = "LHChildrenOpacitiesProperty";
inline constexpr char kSpriteFrame[] = "LHSpriteFrameProperty";
inline constexpr char kChildrenSpriteFrames[] = "LHChildrenSpriteFramesProperty";
inline constexpr char kRootBone[] = "LHRootBoneProperty";
inline constexpr char kCameraActivate[] = "LHCameraActivateProperty";
// What a property of an unknown class is read as.
inline constexpr char kPlain[] = "LHAnimationProperty";

}  // namespace cf::propertytype
