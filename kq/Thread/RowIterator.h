#pragma once

#include "platform/interfaces/IFxIterator.h"

#include <memory>
#include <stdexcept>
#include <vector>

[[noreturn]] inline void ThrowInvalidIterator()
{
    throw std::runtime_error("Attempted to dereference invalid iterator");
}

/// The answer to a failed look-up.
template <typename Item>
class IFxNullIteratorImp final : public IFxIterator<Item>
{
public:
    Item Current() const override { ThrowInvalidIterator(); }
    void Next() override {}
    bool IsDone() const override { return true; }
    void First() override {}
};

/// Walks the rows that a table had when the iterator was made, handing out a new wrapper for each. It must not outlive
/// the table.
template <typename Interface, typename Row, typename Wrapper>
class RowIterator final : public IFxIterator<Interface*>
{
public:
    using Rows = std::vector<std::unique_ptr<Row>>;

    explicit RowIterator(const Rows& rows) : m_rows(rows), m_position(rows.size()), m_end(rows.size()) {}

    Interface* Current() const override
    {
        if (IsDone())
            ThrowInvalidIterator();
        return new Wrapper(*m_rows[m_position]);
    }

    void Next() override
    {
        if (!IsDone())
            ++m_position;
    }

    bool IsDone() const override { return m_position == m_end; }
    void First() override { m_position = 0; }

private:
    const Rows& m_rows;
    size_t m_position;
    size_t m_end;
};
