/*
 * Builds the parameter records of design checks and the result records their evaluation fills, and
 * gives list access to the check tree. Each result constructor asks shape_of for n, w and v of the
 * check's source. sized then allocates one block of n times a per-item stride of reals plus n item
 * words, and the descriptors are pointed at fixed offsets inside each item's stride. Reals come
 * from the spares of the check's run when one of fitting size is kept, and free_record returns
 * them there, up to four. Large blocks are mapped pages and small ones are calloc'd.
 */
#include "calc/checks/check_records.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

#include "calc/checks/check_run.h"

namespace calc::checks {

namespace {

// n, w and v of a check's results over an item source.
struct ResultShape {
    std::int32_t items = 0;
    std::int32_t width = 0;
    std::int32_t values = 0;
};

// Fails only without a check, parameters or descriptor. A source outside -1 and 0 .. source_count
// - 1, or one without access, still gives true with an all-zero shape, so the record gets n = 0
// and a one-real block. Every valid further source uses the single node_source, with v = 0.
bool shape_of(const CheckNode* check, int source, ResultShape& shape) {
    if (check == nullptr || check->params == nullptr || check->params->descriptor == nullptr) return false;
    const CheckKindDescriptor& d = *check->params->descriptor;
    shape = {};
    if (source == kPointSource) {
        shape.items = d.point_count;
        shape.width = d.point_access != nullptr ? d.point_access->values_per_item : 0;
        shape.values = d.ops != nullptr ? d.ops->value_count : 0;
    } else if (source >= 0 && source < d.source_count && d.node_source.access != nullptr) {
        shape.items = d.node_source.count;
        shape.width = d.node_source.access->values_per_item;
    }
    shape.items = std::max(shape.items, 0);
    return true;
}

// Freed result records whose reals are kept for the next records.
constexpr std::size_t kSpareBlocks = 4;

// The spares of the run of a check (null without a run).
SpareBlocks* spares_of(const CheckNode* check) {
    if (check == nullptr || check->params == nullptr || check->params->descriptor == nullptr) return nullptr;
    CheckRun* run = check->params->descriptor->run;
    return run != nullptr ? &run->spares : nullptr;
}

// Blocks from this size on come from the system as fresh pages of their own.
constexpr std::size_t kMappedBytes = std::size_t{256} << 10;

// A spare of `spares` (null: none) of at least `count` and at most twice as many reals into
// `reals`, cleared; false when there is none.
bool take_spare_reals(SpareBlocks* spares, std::size_t count, ResultReals& reals) {
    if (spares == nullptr) return false;
    auto& spare = spares->results;
    for (auto it = spare.begin(); it != spare.end(); ++it) {
        // Takes the first spare that holds count to about twice count reals. For count 1000,
        // capacities 1000 to 2001 pass, because 2001 / 2 = 1000 is not above 1000; 999 and 2002
        // are skipped.
        if (it->capacity() < count || it->capacity() / 2 > count) continue;
        reals = std::move(*it);
        spare.erase(it);
        // Only the first count reals are zeroed; the rest of the capacity lies outside the size.
        reals.reset(count);
        return true;
    }
    return false;
}

template <typename Record>
void free_record(Record* record) {
    if (record == nullptr) return;
    SpareBlocks* spares = record->block.spares;
    // One-real blocks, as made for empty records, are not kept, and the list stays at most
    // kSpareBlocks long. If push_back throws, the reals stay in the record and the delete below
    // frees them.
    if (spares != nullptr && spares->results.size() < kSpareBlocks && record->block.reals.capacity() > 1) {
        try {
            spares->results.push_back(std::move(record->block.reals));
        } catch (const std::bad_alloc&) {
            // Without room in the list the reals are simply freed.
        }
    }
    delete record;
}

// Sizes the block for `items` items of `per_item` reals; false when it cannot be allocated.
bool size_block(ResultBlock& block, std::int32_t items, std::int64_t per_item, SpareBlocks* spares) {
    // The product is taken in 64 bits so that n times stride cannot overflow: 16,000 points at
    // stride 178 give 2,848,000 reals.
    const std::int64_t reals = std::int64_t{items} * per_item;
    // Set before allocating, so the reals go back to the same spares when the record is freed.
    block.spares = spares;
    try {
        // An empty shape still gets one real, so data() points at a real block.
        const auto count = static_cast<std::size_t>(reals > 0 ? reals : 1);
        if (!take_spare_reals(spares, count, block.reals)) block.reals = ResultReals(count);
        block.words.assign(static_cast<std::size_t>(items), 0u);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

template <typename Record>
Record* sized(std::int32_t items, std::int64_t per_item, SpareBlocks* spares) {
    // The nothrow new and the bad_alloc caught in size_block turn every allocation failure into a
    // null return instead of an exception.
    auto* record = new (std::nothrow) Record();
    if (record == nullptr) return nullptr;
    if (!size_block(record->block, items, per_item, spares)) {
        delete record;
        return nullptr;
    }
    return record;
}

// The minimum block of width x width reals sits at offset 0 of each item's stride and the maximum
// block at width squared; for w = 8 the maximum starts at 64.
ResultEnvelope envelope(double* data, std::int32_t items, std::int32_t width, std::int32_t stride) {
    return {data, items, width, stride, 0, width * width};
}

template <typename Node>
Node* item_at(const common::PointerArray* list, std::int32_t position) {
    return static_cast<Node*>(common::ptr_array_item(list, position));
}

}  // namespace

ResultReals::ResultReals(std::size_t count) {
    // A count of 0 still takes one real. From kMappedBytes on, i.e. 32,768 reals, the block is
    // made of anonymous mapped pages, which the system supplies zeroed; smaller blocks are
    // calloc'd zeroed. For example, 40,000 reals are 320,000 bytes and are mapped.
    const std::size_t bytes = std::max<std::size_t>(count, 1) * sizeof(double);
    if (bytes >= kMappedBytes) {
        void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED) throw std::bad_alloc();
        data_ = static_cast<double*>(pages);
        mapped_ = true;
    } else {
        data_ = static_cast<double*>(std::calloc(bytes / sizeof(double), sizeof(double)));
        if (data_ == nullptr) throw std::bad_alloc();
    }
    // size_ keeps the request and can be 0 while capacity_ is 1; capacity_ is the allocated length
    // that release hands to munmap.
    size_ = count;
    capacity_ = bytes / sizeof(double);
}

ResultReals::ResultReals(ResultReals&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      mapped_(std::exchange(other.mapped_, false)) {}

ResultReals& ResultReals::operator=(ResultReals&& other) noexcept {
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        mapped_ = std::exchange(other.mapped_, false);
    }
    return *this;
}

ResultReals::~ResultReals() { release(); }

void ResultReals::reset(std::size_t count) {
    // A count above the capacity is cut to the capacity.
    size_ = std::min(count, capacity_);
    std::fill_n(data_, size_, 0.0);
}

void ResultReals::release() noexcept {
    if (data_ == nullptr) return;
    if (mapped_) {
        munmap(data_, capacity_ * sizeof(double));
    } else {
        std::free(data_);
    }
    data_ = nullptr;
    size_ = capacity_ = 0;
}

CheckKindParams* new_check_params(std::int32_t kind, std::int32_t reals, std::int32_t ints, DescriptorLookup lookup) {
    auto* params = new (std::nothrow) CheckKindParams();
    if (params == nullptr) return nullptr;
    params->kind = kind;
    // Without a lookup, or when it yields no descriptor, the record gets no selection words, and
    // every result constructor returns null for its check.
    params->descriptor = lookup != nullptr ? check_kind_columns(*lookup, kind) : nullptr;
    params->real_count = std::max(reals, 0);
    params->int_count = std::max(ints, 0);
    const std::int32_t beams = params->descriptor != nullptr ? std::max(params->descriptor->beam_count, 0) : 0;
    try {
        params->reals.assign(static_cast<std::size_t>(params->real_count), 0.0);
        params->ints.assign(static_cast<std::size_t>(params->int_count), 0);
        params->selection.assign(static_cast<std::size_t>(beams), 0u);
    } catch (const std::bad_alloc&) {
        delete params;
        return nullptr;
    }
    return params;
}

void free_check_params(CheckKindParams* params) { delete params; }

void release_check_params(CheckTree* tree) {
    for (std::int32_t i = 0; i < check_count(tree); ++i) {
        CheckNode* check = check_at(tree, i);
        if (check == nullptr) continue;
        // Nulling params after freeing lets the tree be released again without deleting twice.
        free_check_params(check->params);
        check->params = nullptr;
    }
}

CheckResult* new_check_result(const CheckNode* check, int source) {
    ResultShape s;
    if (!shape_of(check, source, s)) return nullptr;
    const std::int32_t w = s.width, v = s.values;
    // Per item: the force minimum and maximum (2w²), then the value envelope minimum and maximum
    // (2v²). For w = 8 and v = 5 the stride is 2(64 + 25) = 178 and the value envelope starts at
    // 128.
    const std::int32_t stride = 2 * (w * w + v * v);
    auto* result = sized<CheckResult>(s.items, stride, spares_of(check));
    if (result == nullptr) return nullptr;
    double* data = result->block.reals.data();
    result->forces = envelope(data, s.items, w, stride);
    result->value_envelope = envelope(data + 2 * w * w, s.items, v, stride);
    return result;
}

ExtremisationResult* new_extremisation_result(const CheckNode* check, int source) {
    ResultShape s;
    if (!shape_of(check, source, s)) return nullptr;
    const std::int32_t w = s.width, v = s.values;
    // Per item: the force envelope (2w²), then 2wv reals for the values matrix, then the value
    // envelope (2v²). For a node source with w = 6 and v = 0 the stride is 72 and the last two
    // parts have width 0.
    const std::int32_t stride = 2 * w * w + 2 * w * v + 2 * v * v;
    auto* result = sized<ExtremisationResult>(s.items, stride, spares_of(check));
    if (result == nullptr) return nullptr;
    double* data = result->block.reals.data();
    result->forces = envelope(data, s.items, w, stride);
    result->values = {data + 2 * w * w, s.items, v, stride};
    result->value_envelope = envelope(data + 2 * w * w + 2 * w * v, s.items, v, stride);
    return result;
}

CollectiveResult* new_collective_result(const CheckNode* check, int source) {
    ResultShape s;
    if (!shape_of(check, source, s)) return nullptr;
    const std::int32_t w = s.width, v = s.values;
    // Each item has one row: w forces, then v values. For w = 8 and v = 5 the forces take 0 to 7
    // and the values 8 to 12 of a 13-real stride.
    auto* result = sized<CollectiveResult>(s.items, w + v, spares_of(check));
    if (result == nullptr) return nullptr;
    double* data = result->block.reals.data();
    result->forces = {data, s.items, w, w + v};
    result->values = {data + w, s.items, v, w + v};
    return result;
}

BlockSummary* new_block_summary(std::int32_t items, std::int32_t values, SpareBlocks* spares) {
    items = std::max(items, 0);
    values = std::max(values, 0);
    auto* summary = sized<BlockSummary>(items, values, spares);
    if (summary == nullptr) return nullptr;
    summary->values = {summary->block.reals.data(), items, values, values};
    return summary;
}

void free_check_result(CheckResult* result) { free_record(result); }
void free_extremisation_result(ExtremisationResult* result) { free_record(result); }
void free_collective_result(CollectiveResult* result) { free_record(result); }
void free_block_summary(BlockSummary* summary) { free_record(summary); }
void release_spare_blocks(SpareBlocks& spares) {
    // Swapping with empty vectors frees their storage, which clear() would keep; the ResultReals
    // destructors unmap or free each kept block.
    std::vector<ResultReals>().swap(spares.results);
    std::vector<std::vector<double>>().swap(spares.envelopes);
}

CheckNode* check_at(const CheckTree* tree, std::int32_t position) {
    // A null tree reads as empty: lookups give null, counts 0 and adds 0.
    return tree == nullptr ? nullptr : item_at<CheckNode>(&tree->checks, position);
}
std::int32_t check_count(const CheckTree* tree) { return tree == nullptr ? 0 : common::ptr_array_size(&tree->checks); }
int add_check(CheckTree* tree, CheckNode* check) {
    return tree == nullptr ? 0 : common::ptr_array_append(&tree->checks, check);
}

ExtremisationNode* check_extremisation_at(const CheckNode* check, std::int32_t position) {
    return check == nullptr ? nullptr : item_at<ExtremisationNode>(&check->extremisations, position);
}
std::int32_t check_extremisation_count(const CheckNode* check) {
    return check == nullptr ? 0 : common::ptr_array_size(&check->extremisations);
}
int add_check_extremisation(CheckNode* check, ExtremisationNode* extremisation) {
    return check == nullptr ? 0 : common::ptr_array_append(&check->extremisations, extremisation);
}

LoadCollectiveNode* check_collective_at(const CheckNode* check, std::int32_t position) {
    return check == nullptr ? nullptr : item_at<LoadCollectiveNode>(&check->collectives, position);
}
std::int32_t check_collective_count(const CheckNode* check) {
    return check == nullptr ? 0 : common::ptr_array_size(&check->collectives);
}
int add_check_collective(CheckNode* check, LoadCollectiveNode* collective) {
    return check == nullptr ? 0 : common::ptr_array_append(&check->collectives, collective);
}

CollectiveGroupNode* check_group_at(const CheckNode* check, std::int32_t position) {
    return check == nullptr ? nullptr : item_at<CollectiveGroupNode>(&check->groups, position);
}
std::int32_t check_group_count(const CheckNode* check) {
    return check == nullptr ? 0 : common::ptr_array_size(&check->groups);
}
int add_check_group(CheckNode* check, CollectiveGroupNode* group) {
    return check == nullptr ? 0 : common::ptr_array_append(&check->groups, group);
}

}  // namespace calc::checks
