#pragma once
// The writer's blocks, one table per Tweaks sub-page (split as the control tables are), and
// the single order in which the writer walks them.
#include "logic/writing/block.h"

#include <vector>

namespace logic::writing {

namespace blocks {
std::vector<Block> finder();
std::vector<Block> dock();
std::vector<Block> safariMail();
std::vector<Block> quickTime();
std::vector<Block> spotlight();
std::vector<Block> login();
std::vector<Block> system();
std::vector<Block> misc();
}  // namespace blocks

// The blocks of `tables` sorted by position. `fault` receives what is wrong when two blocks
// claim one position or one control and item, a position is missing between 1 and the last,
// or a block is incomplete; the result is then empty.
std::vector<Block> inWriterOrder(const std::vector<std::vector<Block>>& tables, QString* fault);

// Every block of the eight sub-pages in writer order, checked once; a broken table stops the
// program at its first use (start-up), before anything could be written.
const std::vector<Block>& writerOrder();

}  // namespace logic::writing
