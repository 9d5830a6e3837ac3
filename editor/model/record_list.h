#pragma once
// The editor's record lists: records in creation order, linked through their own `prev` and
// `next` fields (other records keep pointers to them, so a record never moves), with head,
// tail and count. The list owns its records.
//
// Every record is allocated through allocate_record, which never throws: a failed
// allocation ends the program through abort_out_of_memory. A test can make the next
// allocation fail.

#include <new>

namespace editor::model {

// Shows the three-line message and ends the program with exit code 1.
[[noreturn]] void abort_out_of_memory();

// The next allocation of a record fails (a test hook).
void fail_next_allocation();
bool take_allocation_failure();

template <class T>
T* allocate_record() {
    T* record = take_allocation_failure() ? nullptr : new (std::nothrow) T();
    if (!record) abort_out_of_memory();
    return record;
}

template <class T>
class RecordList {
public:
    RecordList() = default;
    RecordList(const RecordList&) = delete;
    RecordList& operator=(const RecordList&) = delete;
    ~RecordList() { clear(); }

    T* head() const { return head_; }
    T* tail() const { return tail_; }
    int count() const { return count_; }
    bool empty() const { return count_ == 0; }

    // A new default record at the tail.
    T* append() {
        T* record = allocate_record<T>();
        record->prev = tail_;
        record->next = nullptr;
        (tail_ ? tail_->next : head_) = record;
        tail_ = record;
        ++count_;
        return record;
    }

    // Unlinks and frees the record.
    void remove(T* record) {
        unlink(record);
        delete record;
    }

    // Takes the record out of the list without freeing it (to insert it elsewhere).
    void unlink(T* record) {
        (record->prev ? record->prev->next : head_) = record->next;
        (record->next ? record->next->prev : tail_) = record->prev;
        record->prev = record->next = nullptr;
        --count_;
    }

    // Links an unlinked record in before `position`, at the tail when `position` is null.
    void insert_before(T* position, T* record) {
        record->next = position;
        record->prev = position ? position->prev : tail_;
        (record->prev ? record->prev->next : head_) = record;
        (position ? position->prev : tail_) = record;
        ++count_;
    }

    void clear() {
        while (head_) remove(head_);
    }

    template <class Predicate>
    T* find_first(Predicate p) const {
        for (T* r = head_; r; r = r->next)
            if (p(*r)) return r;
        return nullptr;
    }

    class iterator {
    public:
        explicit iterator(T* r) : r_(r) {}
        T& operator*() const { return *r_; }
        T* operator->() const { return r_; }
        iterator& operator++() {
            r_ = r_->next;
            return *this;
        }
        bool operator==(const iterator&) const = default;

    private:
        T* r_;
    };
    iterator begin() const { return iterator(head_); }
    iterator end() const { return iterator(nullptr); }

private:
    T* head_ = nullptr;
    T* tail_ = nullptr;
    int count_ = 0;
};

}  // namespace editor::model
