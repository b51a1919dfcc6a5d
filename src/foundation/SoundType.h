#pragma once

// The menu sounds a button can ask for.
enum class SoundType { Button = 0, CarSwap = 1 };
