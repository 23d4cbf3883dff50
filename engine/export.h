// Marks the definition of an exported routine; everything else stays hidden.
#pragma once

#define CALDON_EXPORT __attribute__((visibility("default")))
