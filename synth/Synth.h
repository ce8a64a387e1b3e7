#pragma once
// The synthesis kernel: six generators, the clear and the combine.
#include "synth/ClearSamples.h"
#include "synth/CombineMode.h"
#include "synth/CombineSpan.h"
#include "synth/DcGenerator.h"
#include "synth/ExpGenerator.h"
#include "synth/NoiseGenerator.h"
#include "synth/PulseGenerator.h"
#include "synth/RampGenerator.h"
#include "synth/SineGenerator.h"
