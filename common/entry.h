#pragma once
// The door of common: the helpers every program shares: code pages, text records and fields, file
// names, print-list text. The other rooms include this header, not the ones it names.

#include "common/binding.h"   // the object a set of free calls acts on, bound by its owner
#include "common/codepage.h"  // the one conversion between the programs' code pages and UTF-8.  calc and editor keep
#include "common/component_id.h"      // the component identifier of argument 1, as calc and editor take it
#include "common/environment_file.h"  // a file that an environment variable names, followed as it changes
#include "common/file_names.h"        // file names as the programs use them
#include "common/keyword_line.h"      // finding a block of a text file by the first characters of its key line
#include "common/pointer_array.h"     // the growable array of untyped pointers that the load model of the design checks
#include "common/print_list_text.h"   // print lists as plain text
#include "common/profile_record.h"    // one record of the profile table, as calc and the editor read it
#include "common/records.h"           // list-directed text records and fixed-format fields
#include "common/text_buffer.h"       // the text of one file built field by field in a buffer of its own
#include "common/text_view_stream.h"  // an input stream over text held elsewhere, without a copy
