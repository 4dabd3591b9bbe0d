#pragma once
// One wave of a water line: a stretch [left, right] of the line (wave
// coordinates: points from the water's left edge) over which a wave function
// is added, optionally fading out over `duration` steps and falling off
// towards the ends of its stretch. Values are in points.

namespace cf {

class LHWave {
 public:
  // (t, b, c, d): value at step t of an ease from b to b + c over d steps.
  using Ease = double (*)(double t, double b, double c, double d);
  using Function = float (*)(float);

  virtual ~LHWave() = default;

  // c × sin(t / d × π/2) + b.
  static double sinEaseOut(double t, double b, double c, double d);
  // −c/2 × (cos(π t / d) − 1) + b.
  static double sinEaseInOut(double t, double b, double c, double d);

  // One frame: fade the amplitude, advance the phase, slide the stretch.
  void step();
  // This wave's contribution at wave coordinate x (0 outside its stretch).
  float valueAt(float x) const;
  // Whether the wave has nothing left to add to a line `width` points long.
  bool isFinished(float width) const;

  float wavelength = 1.0f;  // divisor of the function's argument, points per radian
  float amplitude = 0.0f;
  float startAmplitude = 0.0f;
  float phase = 0.0f;   // points, added to the argument
  float speed = 0.0f;   // phase increase per step
  float spread = 0.0f;  // points added to left and right per step
  float left = 0.0f;
  float right = 0.0f;
  float halfWidth = 0.0f;
  float centre = 0.0f;
  int steps = 0;
  int duration = 0;
  Ease amplitudeEase = nullptr;
  Ease falloff = nullptr;
  Function waveFunction = nullptr;  // none: the constant 1
};

}  // namespace cf
