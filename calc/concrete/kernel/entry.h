#pragma once
// The door of calc/concrete/kernel: the concrete kernel: its entries, sections and numerical helpers.
// The other rooms include this header, not the ones it names.

#include "calc/concrete/kernel/entries.h"        // entries of the concrete kernel
#include "calc/concrete/kernel/korven_common.h"  // the one section of the concrete kernel and everything computed on it
#include "calc/concrete/kernel/layered.h"        // layered sections
#include "calc/concrete/kernel/numeric.h"        // small numerical helpers of the concrete engine's design computations
#include "calc/concrete/kernel/section.h"        // section values, the section report and its character picture
