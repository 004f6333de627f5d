// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "graph/graphstore.h"

void FormCreate(GraphStore& store)
{
    store.EdgeEntries = 0;
    store.VertexCount = 0;
}
