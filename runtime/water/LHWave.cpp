/*
 * Advances a wave by one step and evaluates it at a point, with optional easing over time and
 * distance.
 */
#include "runtime/water/LHWave.h"

#include <cmath>

#include "engine/math/Angles.h"

namespace cf {

namespace {}

double LHWave::sinEaseOut(double t, double b, double c, double d) {
  return c * std::sin(t / d * (kPi / 2)) + b;
}

double LHWave::sinEaseInOut(double t, double b, double c, double d) {
  return -c / 2 * (std::cos(kPi * t / d) - 1) + b;
}

void LHWave::step() {
  if (amplitudeEase) {
    // Falls from startAmplitude to 0 along a quarter sine; halfway through, about 29% is left.
    amplitude = float(amplitudeEase(steps, startAmplitude, -startAmplitude, duration));
    ++steps;
  }
  phase += speed;
  left += spread;
  right += spread;
  halfWidth = (right - left) / 2;
  centre = left + halfWidth;
}

float LHWave::valueAt(float x) const {
  if (x < left || x > right) return 0.0f;
  float r = (waveFunction ? waveFunction((x - left + phase) / wavelength) : 1.0f) * amplitude;
  if (falloff) {
    // The distance is whole points, as the falloff has always been sampled.
    double d = std::trunc(std::fabs(x - centre));
    // Gives r at the centre, half of it midway and 0 at halfWidth.
    r = float(falloff(d, r, -r, halfWidth));
  }
  return r;
}

bool LHWave::isFinished(float width) const {
  // A wave beyond an edge is kept while its spread still carries it back.
  return (right <= 0 && spread <= 0) || (left >= width && spread >= 0) ||
         (amplitudeEase && steps >= duration);
}

}  // namespace cf
