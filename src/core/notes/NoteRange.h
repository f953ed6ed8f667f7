#pragma once
// The notes of the list in their order, to read: what the notes store hands
// out for walking the notes. Each note keeps its place in memory until it
// is deleted, so a pointer to one stays good while others come and go.

#include "notes/NoteEntry.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

class NoteRange
{
public:
    using Nodes = std::vector<std::unique_ptr<NoteEntry>>;

    class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = NoteEntry;
        using difference_type = std::ptrdiff_t;
        using pointer = const NoteEntry *;
        using reference = const NoteEntry &;

        Iterator() = default;
        explicit Iterator(Nodes::const_iterator at) : m_at(at) {}
        reference operator*() const { return **m_at; }
        pointer operator->() const { return m_at->get(); }
        Iterator &operator++()
        {
            ++m_at;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++m_at;
            return before;
        }
        Iterator &operator+=(difference_type n)
        {
            m_at += n;
            return *this;
        }
        friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
        friend difference_type operator-(const Iterator &a, const Iterator &b) { return a.m_at - b.m_at; }
        friend bool operator==(const Iterator &a, const Iterator &b) { return a.m_at == b.m_at; }

    private:
        Nodes::const_iterator m_at;
    };

    NoteRange() = default;
    explicit NoteRange(const Nodes &nodes) : m_begin(nodes.cbegin()), m_end(nodes.cend()) {}
    NoteRange(Iterator begin, Iterator end) : m_begin(begin), m_end(end) {}

    Iterator begin() const { return m_begin; }
    Iterator end() const { return m_end; }
    std::size_t size() const { return static_cast<std::size_t>(m_end - m_begin); }
    bool empty() const { return m_begin == m_end; }
    const NoteEntry &front() const { return *m_begin; }
    // The notes from the n-th on.
    NoteRange from(std::size_t n) const { return NoteRange(m_begin + static_cast<std::ptrdiff_t>(n), m_end); }

private:
    Iterator m_begin;
    Iterator m_end;
};
