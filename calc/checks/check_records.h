#pragma once
// The parameter record of a design check and the result records that the evaluation fills:
// the results of one extremisation, one load collective, one whole check, and the block
// summary; with the list accessors of the check tree.
//
// A result record keeps one block per record: the reals of all items, then one 32-bit item word
// per item, all zero when made. Its descriptors point into that block. Symbols: n items of the
// source, w values per item of the source (8 beam points, 6 nodes), v the family's value count
// for the beam points (source -1) and 0 for any other source.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "calc/checks/check_hooks.h"
#include "calc/checks/load_model.h"
#include "calc/checks/result_file.h"

namespace calc::checks {

// The item source of the beam points of the block; 0 .. source_count - 1 name further sources.
inline constexpr int kPointSource = -1;

struct CheckKindParams {
    std::int32_t kind = 0;
    std::int32_t real_count = 0;
    std::vector<double> reals;
    std::int32_t int_count = 0;
    std::vector<std::int32_t> ints;
    std::vector<std::uint32_t> selection;  // one word per beam of the descriptor, bit 0: an object
    const CheckKindDescriptor* descriptor = nullptr;
    std::int32_t reserved = 0;
};

// new_check_params: zeroed reals, integers and selection words; negative counts become 0.
CheckKindParams* new_check_params(std::int32_t kind, std::int32_t reals, std::int32_t ints, DescriptorLookup lookup);
void free_check_params(CheckKindParams* params);
// release_check_params: frees the parameter record of every check of the tree.
void release_check_params(CheckTree* tree);

// {data, items, width, stride, offset of the minimum block, offset of the maximum block}.
struct ResultEnvelope {
    double* data = nullptr;
    std::int32_t items = 0;
    std::int32_t width = 0;
    std::int32_t stride = 0;
    std::int32_t min_offset = 0;
    std::int32_t max_offset = 0;
};

// A writable view, as ResultMatrix.
struct ValueMatrix {
    double* data = nullptr;
    std::int32_t rows = 0;
    std::int32_t width = 0;
    std::int32_t stride = 0;
};

// The reals of a result record, all 0 when made. A large block is taken from the system as
// fresh pages, which read as zero and become memory of the process only where they are written:
// the value envelope of a check whose rows carry no item words (80 MB for the 16,000 points of a
// concrete check) is never written, and costs neither memory nor the time of clearing it.
class ResultReals {
public:
    ResultReals() = default;
    // `count` zeros; std::bad_alloc when the system has no room.
    explicit ResultReals(std::size_t count);
    ResultReals(ResultReals&& other) noexcept;
    ResultReals& operator=(ResultReals&& other) noexcept;
    ResultReals(const ResultReals&) = delete;
    ResultReals& operator=(const ResultReals&) = delete;
    ~ResultReals();
    // The block used again for `count` reals (at most its capacity), all 0.
    void reset(std::size_t count);
    double* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }

private:
    void release() noexcept;
    double* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    bool mapped_ = false;
};

// The one block of a result record: n x per-item reals (at least one), then n item words.
// Reals of freed result records and envelopes of finished combination levels, kept by a run for
// its next ones of about their size: an extremisation over all beam points of a block takes some
// 40 MB, and the system clears every page of a fresh allocation again at its first use, which
// cost more than the combination itself. A cache of memory only: a spare is cleared before it is
// used, so it cannot change a result.
struct SpareBlocks {
    std::vector<ResultReals> results;
    std::vector<std::vector<double>> envelopes;
};
// Frees every spare of `spares`.
void release_spare_blocks(SpareBlocks& spares);

struct ResultBlock {
    ResultReals reals;
    std::vector<std::uint32_t> words;
    SpareBlocks* spares = nullptr;  // where the reals came from and go back to (null: none)
};

struct ExtremisationResult {
    std::int32_t has_data = 0;
    ResultEnvelope forces;          // width w, stride c, minimum at 0, maximum at w^2
    ValueMatrix values;             // at 2w^2, width v, stride c: rows 0 .. w-1 minimum, w .. 2w-1 maximum
    ResultEnvelope value_envelope;  // at 2w^2 + 2wv, width v, minimum at 0, maximum at v^2
    ResultBlock block;
};

struct CollectiveResult {
    std::int32_t has_data = 0;
    ValueMatrix forces;  // width w, stride w + v
    ValueMatrix values;  // at w, width v, stride w + v
    ResultBlock block;
};

struct CheckResult {
    std::int32_t has_data = 0;
    ResultEnvelope forces;          // width w, stride 2(w^2 + v^2), minimum at 0, maximum at w^2
    ResultEnvelope value_envelope;  // at 2w^2, width v, minimum at 0, maximum at v^2
    ResultBlock block;
};

struct BlockSummary {
    std::int32_t has_data = 0;
    ValueMatrix values;  // width s, stride s
    ResultBlock block;
};

CheckResult* new_check_result(const CheckNode* check, int source);
ExtremisationResult* new_extremisation_result(const CheckNode* check, int source);
CollectiveResult* new_collective_result(const CheckNode* check, int source);
// The records of a check take their reals from the spares of the run of the check's descriptor;
// a block summary from `spares` where given.
BlockSummary* new_block_summary(std::int32_t items, std::int32_t values, SpareBlocks* spares = nullptr);
void free_check_result(CheckResult* result);
void free_extremisation_result(ExtremisationResult* result);
void free_collective_result(CollectiveResult* result);
void free_block_summary(BlockSummary* summary);
// The free functions keep the reals of a few freed records in their spares for the next ones.

// Accessors of the check tree; positions count from 0; an add returns 1 when the element is in
// the list afterwards.
CheckNode* check_at(const CheckTree* tree, std::int32_t position);
std::int32_t check_count(const CheckTree* tree);
int add_check(CheckTree* tree, CheckNode* check);
ExtremisationNode* check_extremisation_at(const CheckNode* check, std::int32_t position);
std::int32_t check_extremisation_count(const CheckNode* check);
int add_check_extremisation(CheckNode* check, ExtremisationNode* extremisation);
LoadCollectiveNode* check_collective_at(const CheckNode* check, std::int32_t position);
std::int32_t check_collective_count(const CheckNode* check);
int add_check_collective(CheckNode* check, LoadCollectiveNode* collective);
CollectiveGroupNode* check_group_at(const CheckNode* check, std::int32_t position);
std::int32_t check_group_count(const CheckNode* check);
int add_check_group(CheckNode* check, CollectiveGroupNode* group);

}  // namespace calc::checks
