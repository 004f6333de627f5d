// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "graph/graphstore.h"
#include "roundgraph.h"
#include "rounds/rounddriver.h"

// Thousands of random graphs, each run checked against a Kruskal written
// here and against a plain model of the rounds that rescans every cell.
namespace {

enum class Family : std::uint8_t {
    DenseTies, // nearly complete, weights 1 to 3
    SparseIntegers, // a few edges per vertex
    Decimals, // two decimal places, as typed
    NonPositive, // many weights of 0 or less among the edges
    ReEntered, // pairs entered again, some of them taken away
    Clusters, // several components and isolated vertices
    Tiny, // 0 to 4 vertices
};

// Both draws are computed from the raw output of mt19937_64, whose sequence the C++ standard
// fixes. The results of the standard distributions differ between libraries; computed this way, a
// seed gives the same numbers with each of them.
class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) { }
    // A whole number from low to high, both included.
    int Between(int low, int high)
    {
        // high must not be below low, or the divisor could become 0. Between(-4, 4) takes a
        // remainder from 0 to 8 and shifts it to -4 to 4.
        return low + static_cast<int>(engine_() % static_cast<std::uint64_t>(high - low + 1));
    }
    // The upper 53 bits scaled by 2^-53 give a value from 0 up to but not including 1, so a
    // probability of 1 or more holds on every draw.
    bool Chance(double probability) { return static_cast<double>(engine_() >> 11) * 0x1p-53 < probability; }

private:
    std::mt19937_64 engine_;
};

struct WeightedEdge {
    double Weight = 0.0;
    int A = 0;
    int B = 0;
};

class UnionFind {
public:
    explicit UnionFind(int size) : parent_(static_cast<std::size_t>(size) + 1)
    {
        std::iota(parent_.begin(), parent_.end(), 0);
    }
    int Find(int v)
    {
        // Each step hangs v on its grandparent and moves there, which shortens the path for later
        // calls. With parents 1 to 2 to 3 to 4, Find(1) sets the parent of 1 to 3, goes to 3 and
        // then returns 4.
        while (parent_[v] != v)
            v = parent_[v] = parent_[parent_[v]];
        return v;
    }
    // A false result means that a and b were already connected, so an edge between them would
    // close a cycle. Callers rely on this to drop or report such an edge.
    bool Join(int a, int b)
    {
        a = Find(a);
        b = Find(b);
        if (a == b)
            return false;
        parent_[a] = b;
        return true;
    }

private:
    std::vector<int> parent_;
};

// Buffers kept from graph to graph: fresh ones for each of thousands of
// graphs would make the sanitizer build slow.
struct Scratch {
    // Whoever uses one of these buffers clears or refills it first, so only the allocated memory
    // passes from one graph to the next, not the contents.
    std::vector<WeightedEdge> Edges;
    std::vector<int> PickedIn;
    std::vector<int> FirstEntryOf;
};

void EdgesOf(const GraphStore& store, std::vector<WeightedEdge>& edges)
{
    edges.clear();
    for (int a = 1; a <= store.VertexCount; ++a)
        for (int b = a + 1; b <= store.VertexCount; ++b)
            if (store.EnteredWeights[a][b] > 0)
                edges.push_back({store.EnteredWeights[a][b], a, b});
}

// The weights of a least spanning forest, in ascending order; every such
// forest has the same ones.
std::vector<double> KruskalWeights(const GraphStore& store, Scratch& scratch, int& components)
{
    std::vector<WeightedEdge>& edges = scratch.Edges;
    EdgesOf(store, edges);
    std::sort(
        edges.begin(), edges.end(), [](const WeightedEdge& x, const WeightedEdge& y) { return x.Weight < y.Weight; });
    UnionFind forest(store.VertexCount);
    std::vector<double> weights;
    for (const WeightedEdge& edge : edges)
        if (forest.Join(edge.A, edge.B))
            weights.push_back(edge.Weight);
    // Every vertex starts as its own component and each accepted edge merges two, so the
    // components left are the vertices less the edges kept.
    components = store.VertexCount - static_cast<int>(weights.size());
    return weights;
}

long double Sum(const std::vector<double>& weights)
{
    long double sum = 0;
    for (double weight : weights)
        sum += weight;
    return sum;
}

struct ModelRun {
    std::vector<TPick> Log;
    double Total = 0.0;
    int TreeEdges = 0;
    int Rounds = 0;
};

// The rounds as plainly as they can be put: groups from the picks of earlier
// rounds, a depth-first walk through them that looks at every cell, and a
// fresh union-find for what this run has joined.
ModelRun ModelRounds(const GraphStore& store, Scratch& scratch)
{
    const int n = store.VertexCount;
    ModelRun run;
    if (n < 2)
        return run;
    // The round in which cell [row, col] was picked, 0 for none.
    std::vector<int>& pickedIn = scratch.PickedIn;
    pickedIn.assign(static_cast<std::size_t>(n + 1) * static_cast<std::size_t>(n + 1), 0);
    auto picked = [&](int row, int col) -> int& { return pickedIn[row * (n + 1) + col]; };
    UnionFind joined(n);
    for (int round = 1;; ++round) {
        // The groups are fixed at the start of the round while joined moves on with each pick. A
        // later group can therefore still choose an edge between parts that were connected earlier
        // in the same round; Join then returns false and the pick is dropped.
        std::vector<int> groupOf(n + 1);
        for (int v = 1; v <= n; ++v)
            groupOf[v] = joined.Find(v);
        std::vector<char> walked(n + 1, false);
        std::vector<TPick> picks;
        double bestWeight = 0.0;
        int bestFrom = 0;
        int bestTo = 0;
        // Plain pointers keep the model quick in unoptimised sanitizer builds.
        auto walk = [&](auto&& self, int row) -> void {
            walked[row] = true;
            const double* weights = store.EnteredWeights[row].data();
            const int* pickedRow = &picked(row, 0);
            const int* groups = groupOf.data();
            for (int col = 1; col <= n; ++col) {
                const int pickedRound = pickedRow[col];
                // Only picks of earlier rounds hold a group together. Following a pick of the
                // current round would lead the walk into a neighbouring group that has yet to make
                // its own choice.
                if (pickedRound != 0 && pickedRound < round) {
                    if (!walked[col])
                        self(self, col);
                    continue;
                }
                const double weight = weights[col];
                // A bestWeight of 0 can stand for no candidate yet, because only weights above 0
                // get this far. The strict comparison keeps the first of several equal edges in
                // walking order.
                if (pickedRound == 0 && weight > 0 && groups[col] != groups[row]
                    && (bestWeight == 0.0 || weight < bestWeight)) {
                    bestWeight = weight;
                    bestFrom = row;
                    bestTo = col;
                }
            }
        };
        for (int v = 1; v <= n; ++v) {
            if (walked[v])
                continue;
            bestWeight = 0.0;
            walk(walk, v);
            if (bestWeight == 0.0)
                continue;
            // The group at the other end has already picked this edge in this round. The repeat is
            // logged, but its weight and tree edge were counted with the first pick.
            if (picked(bestTo, bestFrom) == round) {
                picks.push_back({bestFrom, bestTo, round});
            } else if (joined.Join(bestFrom, bestTo)) {
                // The sum is rounded to double after every addition. Keeping the long double from
                // pick to pick could end in a different last digit from the total of the run.
                run.Total = static_cast<double>(static_cast<long double>(run.Total) + bestWeight);
                // Only the cell seen from this end is marked for now. Were the mirror cell marked
                // too, the group at the other end would pass over the edge, since its pickedRound
                // would no longer be 0, and might take a dearer one.
                picked(bestFrom, bestTo) = round;
                picks.push_back({bestFrom, bestTo, round});
                ++run.TreeEdges;
            }
        }
        for (const TPick& pick : picks)
            picked(pick.To, pick.From) = round;
        run.Log.insert(run.Log.end(), picks.begin(), picks.end());
        run.Rounds = round;
        // The first entry in picks is always a join, so a round that does not stop here has added
        // a tree edge and the loop must end. An unconnected graph never gets to n - 1 edges and
        // stops after a round without picks.
        if (picks.empty() || run.TreeEdges == n - 1)
            return run;
    }
}

void EnterRandomGraph(GraphStore& store, Family family, Random& random)
{
    const int n = family == Family::Tiny ? random.Between(0, 4)
                                         : (random.Chance(0.2) ? MaxVertices : random.Between(0, MaxVertices));
    store.VertexCount = n;
    switch (family) {
    case Family::DenseTies:
        for (int a = 1; a <= n; ++a)
            for (int b = a + 1; b <= n; ++b)
                if (random.Chance(0.9))
                    StoreEdge(store, a, b, random.Between(1, 3));
        break;
    case Family::SparseIntegers:
    case Family::Tiny: {
        // Each pair is entered with probability perVertex / n, so a vertex has close to perVertex
        // edges on average. With n = 100 and perVertex = 4 that makes about 198 edges.
        const double perVertex = random.Between(1, 4);
        for (int a = 1; a <= n; ++a)
            for (int b = a + 1; b <= n; ++b)
                if (random.Chance(perVertex / n))
                    StoreEdge(store, a, b, random.Between(1, 20));
        break;
    }
    case Family::Decimals:
        for (int a = 1; a <= n; ++a)
            for (int b = a + 1; b <= n; ++b)
                if (random.Chance(0.3))
                    StoreEdge(store, a, b, random.Between(1, 400) / 100.0);
        break;
    case Family::NonPositive:
        for (int a = 1; a <= n; ++a)
            for (int b = a + 1; b <= n; ++b)
                if (random.Chance(0.4))
                    StoreEdge(store, a, b, random.Between(-4, 4));
        break;
    case Family::ReEntered:
        // With n at 0 the loop does not run, which keeps Between(1, 0) from being called. Two of
        // the eight possible weights, -1 and 0, leave the pair without an edge.
        for (int entry = 0; entry < 4 * n; ++entry) {
            const int a = random.Between(1, n);
            const int b = random.Between(1, n);
            if (a != b)
                StoreEdge(store, a, b, random.Between(-1, 6));
        }
        break;
    case Family::Clusters: {
        // Vertices are grouped by their remainder, and those with remainder 0 get no edges. With 3
        // clusters, 1, 4, 7 and 2, 5, 8 belong together while 3, 6, 9 stay isolated.
        const int clusters = random.Between(2, 6);
        for (int a = 1; a <= n; ++a)
            for (int b = a + 1; b <= n; ++b)
                if (a % clusters == b % clusters && a % clusters != 0 && random.Chance(0.5))
                    StoreEdge(store, a, b, random.Between(1, 5));
        break;
    }
    }
}

// While every group finds an edge, a round at least halves the number of groups, and one more
// round may be needed to find that nothing is left to pick. For n = 8, groups takes the values 1,
// 2 and 4, which gives 4 rounds.
int RoundBound(int n)
{
    int rounds = 1;
    for (int groups = 1; groups < n; groups *= 2)
        ++rounds;
    return rounds;
}

// Every property of one finished run; the first that fails is reported.
QString CheckRun(const GraphStore& store, bool exactTotals, Scratch& scratch)
{
    const int n = store.VertexCount;
    const int rounds = store.CurrentRound - 1;
    if (rounds > (n < 2 ? 0 : RoundBound(n)))
        return QStringLiteral("%1 rounds for %2 vertices").arg(rounds).arg(n);

    int entries = 0;
    while (entries < MaxPicks && store.Picks[entries + 1].From != 0)
        ++entries;
    for (int entry = entries + 1; entry < static_cast<int>(store.Picks.size()); ++entry)
        if (store.Picks[entry].From != 0 || store.Picks[entry].To != 0 || store.Picks[entry].Round != 0)
            return QStringLiteral("entry %1 after the end of the log").arg(entry);

    // Each entry either joins two parts of the forest or repeats, from the
    // other end, the join just before it in the same round.
    UnionFind forest(n);
    std::vector<int>& firstEntryOf = scratch.FirstEntryOf;
    // For each pair of ends, lower vertex first, this holds 0 while the pair is unseen, then the
    // number of the entry that joined it, and -1 once the other end has been logged as well.
    firstEntryOf.assign(static_cast<std::size_t>(n + 1) * static_cast<std::size_t>(n + 1), 0);
    std::vector<double> added;
    long double total = 0;
    for (int entry = 1; entry <= entries; ++entry) {
        const TPick& pick = store.Picks[entry];
        // The ends have to be in range before they index the matrices below. For entry 1 the
        // comparison of rounds reads Picks[0], the slot in front of the log.
        if (pick.From < 1 || pick.From > n || pick.To < 1 || pick.To > n || pick.Round < 1 || pick.Round > rounds
            || pick.Round < store.Picks[entry - 1].Round)
            return QStringLiteral("entry %1 names no pick").arg(entry);
        if (!(store.EnteredWeights[pick.From][pick.To] > 0))
            return QStringLiteral("entry %1 picks no edge").arg(entry);
        // A pair of ends appears once, or twice in one round from both ends.
        int& first = firstEntryOf[pick.From < pick.To ? pick.From * (n + 1) + pick.To : pick.To * (n + 1) + pick.From];
        // A repeat need not follow its join directly: in (1,4,1) (2,3,1) (3,2,1) (4,1,1) the
        // fourth entry repeats the first. It must not get as far as forest.Join, which would
        // report it as a cycle.
        if (first != 0) {
            const TPick& earlier = store.Picks[first];
            if (first < 0 || earlier.Round != pick.Round || earlier.From != pick.To)
                return QStringLiteral("entry %1 logs its edge again").arg(entry);
            first = -1;
            continue;
        }
        first = entry;
        if (!forest.Join(pick.From, pick.To))
            return QStringLiteral("entry %1 closes a cycle").arg(entry);
        const double weight = store.EnteredWeights[pick.From][pick.To];
        if (store.Weights[pick.From][pick.To] != -pick.Round || store.Weights[pick.To][pick.From] != -pick.Round)
            return QStringLiteral("entry %1 is not marked in both cells").arg(entry);
        added.push_back(weight);
        total = static_cast<double>(total + weight);
    }

    int components = 0;
    const std::vector<double> least = KruskalWeights(store, scratch, components);
    if (store.TreeEdges != static_cast<int>(added.size()) || store.TreeEdges != n - components)
        return QStringLiteral("%1 tree edges, %2 joins logged, %3 components of %4 vertices")
            .arg(store.TreeEdges)
            .arg(added.size())
            .arg(components)
            .arg(n);
    std::vector<double> sortedAdded = added;
    std::sort(sortedAdded.begin(), sortedAdded.end());
    // Both lists hold the entered doubles themselves, not computed values, so they can be compared
    // exactly.
    if (sortedAdded != least)
        return QStringLiteral("the picks are not a least spanning forest");
    if (store.TotalWeight != static_cast<double>(total))
        return QStringLiteral("the total is not the sum of the logged joins");
    const long double kruskalTotal = Sum(least);
    // The run adds weights in the order of its picks, Kruskal in ascending order. For whole
    // numbers this small both sums are exact. Hundredths have no exact binary form, so rounding
    // depends on the order and a relative difference of 1e-12 is allowed.
    if (exactTotals ? store.TotalWeight != static_cast<double>(kruskalTotal)
                    : std::fabs(store.TotalWeight - kruskalTotal) > 1e-12L * kruskalTotal)
        return QStringLiteral("total %1, Kruskal %2").arg(store.TotalWeight).arg(static_cast<double>(kruskalTotal));

    // Cells that no join marked hold the entered weight when positive, else 0.
    for (int a = 1; a <= n; ++a) {
        const double* cells = store.Weights[a].data();
        const double* entered = store.EnteredWeights[a].data();
        for (int b = 1; b <= n; ++b) {
            const double cell = cells[b];
            // A negative cell is a mark and has to match its mirror cell. Any other cell has to
            // show what was entered, with 0 in place of a weight of 0 or less.
            if (cell < 0 ? store.Weights[b][a] != cell : cell != (entered[b] > 0 ? entered[b] : 0.0))
                return QStringLiteral("cell [%1, %2] holds %3").arg(a).arg(b).arg(cell);
        }
    }

    std::vector<int> listed(store.Visited.begin() + 1, store.Visited.end());
    std::sort(listed.begin(), listed.end());
    for (int slot = 0; slot < MaxVertices; ++slot) {
        // Sorting puts the unused zeros first. With MaxVertices = 100 and n = 3, slots 97 to 99
        // must hold 1, 2 and 3. Below two vertices no round is played and all slots stay 0.
        const int expected = n >= 2 && slot >= MaxVertices - n ? slot - (MaxVertices - n) + 1 : 0;
        if (listed[slot] != expected)
            return QStringLiteral("Visited does not list each vertex once");
    }
    return {};
}

QString CompareWithModel(const GraphStore& store, Scratch& scratch)
{
    const ModelRun model = ModelRounds(store, scratch);
    QString log;
    for (const TPick& pick : model.Log)
        log += QStringLiteral("(%1,%2,%3) ").arg(pick.From).arg(pick.To).arg(pick.Round);
    if (LogText(store) != log.trimmed())
        return QStringLiteral("log %1, model %2").arg(LogText(store), log);
    // The totals are compared exactly even for decimals, because the model adds the same weights
    // in the same order and rounds after each one, which Kruskal's sum does not.
    if (store.TotalWeight != model.Total || store.TreeEdges != model.TreeEdges
        || store.CurrentRound != model.Rounds + 1)
        return QStringLiteral("the run's figures differ from the model's");
    return {};
}

QString CheckGraph(const GraphStore& store, bool exactTotals, Scratch& scratch)
{
    const QString fault = CheckRun(store, exactTotals, scratch);
    return fault.isEmpty() ? CompareWithModel(store, scratch) : fault;
}

} // namespace

Q_DECLARE_METATYPE(Family)

class TestRoundsProperty : public QObject {
    Q_OBJECT

private slots:
    // clang-format off
    void randomGraphs_data()
    {
        QTest::addColumn<Family>("family");
        QTest::addColumn<int>("graphs");
        QTest::addColumn<bool>("exactTotals");

        QTest::newRow("dense with many ties") << Family::DenseTies << 300 << true;
        QTest::newRow("sparse integers") << Family::SparseIntegers << 600 << true;
        QTest::newRow("decimals") << Family::Decimals << 400 << false;
        QTest::newRow("weights of 0 and below") << Family::NonPositive << 400 << true;
        QTest::newRow("re-entered pairs") << Family::ReEntered << 400 << true;
        QTest::newRow("disconnected clusters") << Family::Clusters << 400 << true;
        QTest::newRow("0 to 4 vertices") << Family::Tiny << 600 << true;
    }
    // clang-format on

    void randomGraphs()
    {
        QFETCH(Family, family);
        QFETCH(int, graphs);
        QFETCH(bool, exactTotals);

        // Each row has its own seed, so it draws the same graphs whether it is run alone or after
        // the others.
        Random random(0x5EED0000u + static_cast<unsigned>(family));
        // EnterRandomGraph sets the vertex count and enters edges but removes none. Without
        // copying the blank store over the used one, edges of the previous graph would remain.
        const auto blank = std::make_unique<const GraphStore>();
        const auto store = std::make_unique<GraphStore>();
        Scratch scratch;
        for (int graph = 0; graph < graphs; ++graph) {
            *store = *blank;
            EnterRandomGraph(*store, family, random);
            RunRounds(*store);
            const QString fault = CheckGraph(*store, exactTotals, scratch);
            if (!fault.isEmpty())
                QFAIL(qPrintable(
                    QStringLiteral("graph %1 of %2 vertices: %3").arg(graph).arg(store->VertexCount).arg(fault)));
        }
    }

    // A run after more entries starts from all that is entered then; what
    // the first run marked plays no part.
    void runsAfterFurtherEntries()
    {
        Random random(0xA6A1u);
        const auto blank = std::make_unique<const GraphStore>();
        const auto store = std::make_unique<GraphStore>();
        Scratch scratch;
        for (int graph = 0; graph < 150; ++graph) {
            *store = *blank;
            EnterRandomGraph(*store, Family::SparseIntegers, random);
            const int n = store->VertexCount;
            RunRounds(*store);
            for (int entry = 0; entry < n; ++entry) {
                const int a = random.Between(1, std::max(n, 1));
                const int b = random.Between(1, std::max(n, 1));
                if (a != b)
                    StoreEdge(*store, a, b, random.Between(-2, 20));
            }
            RunRounds(*store);
            // The checks start from the entered weights, so a mark or log entry left over from the
            // first run shows up as a difference. The weights are whole numbers, hence the exact
            // totals.
            const QString fault = CheckGraph(*store, true, scratch);
            if (!fault.isEmpty())
                QFAIL(qPrintable(QStringLiteral("graph %1 of %2 vertices: %3").arg(graph).arg(n).arg(fault)));
        }
    }
};

// The .moc include below is needed because the class with Q_OBJECT is defined in a .cpp file, and
// it has to come after that class.
QTEST_APPLESS_MAIN(TestRoundsProperty)
#include "tst_rounds_property.moc"
