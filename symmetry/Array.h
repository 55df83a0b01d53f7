#pragma once
// The analyser's arrays: numbered from 1 and stored column by column, so that index arithmetic
// reads like the routines' descriptions. Every access is bounds-checked.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace orbanex {

template <class T>
class Array {
public:
    Array() = default;
    explicit Array(int n1, int n2 = 1, int n3 = 1) { allocate(n1, n2, n3); }

    // Allocates (or reallocates) with the given extents, every element value-initialised.
    // Extents of 0 give an empty array.
    void allocate(int n1, int n2 = 1, int n3 = 1) {
        if (n1 < 0 || n2 < 0 || n3 < 0) throw std::length_error("negative array extent");
        values_.assign(static_cast<std::size_t>(n1) * n2 * n3, T{});
        n1_ = n1;
        n2_ = n2;
        n3_ = n3;
        allocated_ = true;
    }
    void deallocate() {
        std::vector<T>().swap(values_);
        n1_ = n2_ = n3_ = 0;
        allocated_ = false;
    }
    bool allocated() const { return allocated_; }

    // Extent of dimension 1, 2 or 3.
    int extent(int dim) const { return dim == 1 ? n1_ : dim == 2 ? n2_ : n3_; }
    int size() const { return static_cast<int>(values_.size()); }

    T& operator()(int i) { return values_[linear(i)]; }
    const T& operator()(int i) const { return values_[linear(i)]; }
    T& operator()(int i, int j) { return values_[index(i, j, 1)]; }
    const T& operator()(int i, int j) const { return values_[index(i, j, 1)]; }
    T& operator()(int i, int j, int k) { return values_[index(i, j, k)]; }
    const T& operator()(int i, int j, int k) const { return values_[index(i, j, k)]; }

    T* data() { return values_.data(); }
    const T* data() const { return values_.data(); }

    void fill(const T& value) { values_.assign(values_.size(), value); }

    // Grows a one-dimensional array to at least n elements; the contents stay.
    void growTo(int n) {
        if (n <= size()) return;
        values_.resize(static_cast<std::size_t>(n), T{});
        n1_ = n;
        n2_ = n3_ = 1;
        allocated_ = true;
    }

    // Grows the first extent to n rows; every element keeps its (row, column, plane) place.
    void growRows(int n) {
        if (n <= n1_) return;
        std::vector<T> grown(static_cast<std::size_t>(n) * n2_ * n3_, T{});
        for (int k = 0; k < n3_; ++k)
            for (int j = 0; j < n2_; ++j)
                for (int i = 0; i < n1_; ++i)
                    grown[(static_cast<std::size_t>(k) * n2_ + j) * n + i] =
                        values_[(static_cast<std::size_t>(k) * n2_ + j) * n1_ + i];
        values_.swap(grown);
        n1_ = n;
        allocated_ = true;
    }

private:
    std::size_t linear(int i) const {
        if (i < 1 || i > size()) outOfRange(i);
        return static_cast<std::size_t>(i - 1);
    }
    std::size_t index(int i, int j, int k) const {
        if (i < 1 || i > n1_ || j < 1 || j > n2_ || k < 1 || k > n3_) outOfRange(i, j, k);
        return (static_cast<std::size_t>(k - 1) * n2_ + (j - 1)) * n1_ + (i - 1);
    }
    [[noreturn]] static void outOfRange(int i, int j = 1, int k = 1) {
        throw std::out_of_range("array index (" + std::to_string(i) + ", " + std::to_string(j) + ", " +
                                std::to_string(k) + ") out of bounds");
    }

    std::vector<T> values_;
    int n1_ = 0, n2_ = 0, n3_ = 0;
    bool allocated_ = false;
};

}  // namespace orbanex
