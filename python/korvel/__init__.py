"""Korvel: the least-cost flow in a network with gains on its arcs, computed by
Jewell's primal-dual method, pass by pass, and judged against GLPK's optimum.

    import korvel
    result = korvel.solve([("plant", "hub", 8, 2, 0.9), ("hub", "town", 6, 1.5, 0.8),
                           ("plant", "town", 3, 5, 1)],
                          source="plant", sink="town", resource=10)
    result.flows[("plant", "hub")], result.potentials["hub"], result.verdict

A network is a path to a file (the network text, .csv, .json, .dimacs), such a
file's text, a list of (from, to, capacity, price, gain) tuples, a pandas
DataFrame with those columns, or a NetworkX DiGraph or MultiDiGraph whose
edges carry capacity, price (or weight) and gain (1 where missing).
"""

import json as _json
import os as _os

from ._korvel import KorvelError
from ._korvel import Session as _CoreSession

__all__ = ["solve", "Session", "Result", "KorvelError"]

_COLUMNS = ("from", "to", "capacity", "price", "gain")


def _number(value):
    """A number as JSON writes it: the shortest text that reads back the same."""
    if isinstance(value, bool):
        raise KorvelError("a number is needed, not %r" % (value,))
    if isinstance(value, int):
        return value
    return float(value)


def _arcs_network(arcs, source, sink, resource, nodes=None):
    """The JSON network of arcs given as (from, to, capacity, price, gain, key)."""
    names = {}
    order = []

    def name(node):
        text = str(node)
        if text not in names:
            names[text] = node
            order.append(text)
        return text

    for node in nodes or ():
        name(node)
    listed = []
    keys = []
    for arc in arcs:
        tail, head, capacity, price, gain, key = arc
        listed.append({"from": name(tail), "to": name(head), "capacity": _number(capacity),
                       "price": _number(price), "gain": _number(gain)})
        keys.append(key)
    network = {"nodes": order}
    if source is not None:
        network["source"] = str(source)
    if sink is not None:
        network["sink"] = str(sink)
    if resource is not None:
        network["resource"] = _number(resource)
    # One arc a line, so that a refusal's line is the arc's number plus one.
    text = _json.dumps(network)[:-1] + ', "arcs": [\n' + ",\n".join(
        _json.dumps(arc) for arc in listed) + "\n]}"
    return text, names, keys


def _tuples(rows):
    arcs = []
    for row in rows:
        row = tuple(row)
        if len(row) not in (4, 5):
            raise KorvelError("an arc is (from, to, capacity, price, gain), not %r" % (row,))
        arcs.append(row + ((1,) if len(row) == 4 else ()) + (None,))
    return arcs


def _frame_arcs(frame):
    missing = [c for c in _COLUMNS if c not in frame.columns and c != "gain"]
    if missing:
        raise KorvelError("the DataFrame has no column %s" % ", ".join(missing))
    gains = frame["gain"] if "gain" in frame.columns else [1] * len(frame)
    return [(t, h, c, p, g, None) for t, h, c, p, g in
            zip(frame["from"], frame["to"], frame["capacity"], frame["price"], gains)]


def _graph_arcs(graph):
    multi = graph.is_multigraph()
    edges = graph.edges(keys=True, data=True) if multi else graph.edges(data=True)
    arcs = []
    for edge in edges:
        tail, head = edge[0], edge[1]
        key = edge[2] if multi else None
        data = edge[-1]
        if "capacity" not in data:
            raise KorvelError("the edge (%r, %r) has no capacity" % (tail, head))
        price = data.get("price", data.get("weight", 0))
        arcs.append((tail, head, data["capacity"], price, data.get("gain", 1), key))
    return arcs


class _Input:
    """What the core reads, and how the user's names and arcs map onto its numbers."""

    def __init__(self, network, source, sink, resource, format):
        self.names = None   # the user's node for each name, where the user gave objects
        self.keys = None    # the user's key of each arc (MultiDiGraph), else None
        self.multi = False
        self.path = False
        self.format = format or ""
        if isinstance(network, _os.PathLike) or (
                isinstance(network, str) and "\n" not in network and _os.path.exists(network)):
            self.text, self.path = _os.fspath(network), True
        elif isinstance(network, str):
            self.text = network
            if not format:
                self.format = _guess_format(network)
        elif hasattr(network, "is_directed") and hasattr(network, "edges"):
            if not network.is_directed():
                raise KorvelError("a NetworkX graph for Korvel is directed (DiGraph, MultiDiGraph)")
            self.multi = network.is_multigraph()
            self.text, self.names, self.keys = _arcs_network(
                _graph_arcs(network), source, sink, resource, list(network.nodes))
            self.format = "json"
        elif hasattr(network, "columns") and hasattr(network, "iterrows"):
            self.text, self.names, self.keys = _arcs_network(
                _frame_arcs(network), source, sink, resource)
            self.format = "json"
        else:
            self.text, self.names, self.keys = _arcs_network(
                _tuples(network), source, sink, resource)
            self.format = "json"
        # The options speak for a file or a text; the JSON made here holds them already.
        given = self.format != "json" or self.path or self.names is None
        self.options = dict(source=None if source is None or not given else str(source),
                            sink=None if sink is None or not given else str(sink),
                            resource=None if resource is None or not given else repr(_number(resource)))


def _guess_format(text):
    first = next((line.strip() for line in text.splitlines()
                  if line.strip() and not line.strip().startswith("#")), "")
    if first.startswith("{"):
        return "json"
    if first[:2] in ("c ", "p ") or first in ("c", "p"):
        return "dimacs"
    if "from" in first.lower() and ("," in first or ";" in first):
        return "csv"
    return "text"


class Session:
    """A run of the method pass by pass, as the window steps it: step(), back(),
    run(), and each pass's record and explanation."""

    def __init__(self, network, source=None, sink=None, resource=None, precision="double",
                 large=True, format=None, language="en"):
        self._input = _Input(network, source, sink, resource, format)
        self._core = _CoreSession(self._input.text, self._input.path, self._input.format,
                                  precision=precision, large=large, language=language or "",
                                  **self._input.options)

    def step(self):
        """One press of Continue; whether the run goes on."""
        return self._core.step()

    def run(self, most=1000000):
        """Passes to the end (at most `most` more); whether the run ended."""
        return self._core.run(most)

    def back(self):
        """Takes the last pass back; whether there was one to take."""
        return self._core.back()

    @property
    def iteration(self):
        return self._core.state()["iteration"]

    @property
    def finished(self):
        return self._core.state()["finished"]

    @property
    def status(self):
        return self._core.state()["status"]

    def explanation(self, pass_number=None):
        """A pass told in words; the latest one by default."""
        return self._core.explanation(self._core.latest_pass() if pass_number is None
                                      else pass_number)

    @property
    def passes(self):
        return self._core.passes()

    @property
    def report(self):
        """The text box: the network text and the report appended to it."""
        return self._core.report()

    def result(self):
        return Result(self)

    def _repr_svg_(self):
        return self._core.svg()


class Result:
    """The state a run ended in (or stands at), keyed by the user's names."""

    def __init__(self, session):
        core = session._core
        given = session._input
        state = core.state()
        rows = core.rows()
        # By the user's own objects where they gave them, by name where the text
        # names its nodes, else by number.
        user = given.names or {}
        node = [user.get(name, name) for name in core.names()] or list(range(core.node_count()))
        self._svg = core.svg()
        self.iteration = state["iteration"]
        self.status = state["status"]
        self.finished = state["finished"]
        self.precision = state["precision"]
        self.input_flow = state["input_flow"]
        self.output_flow = state["output_flow"]
        self.cost = state["cost"]
        self.verdict = core.verdict() or "unjudged"
        self.reasons = core.reasons()
        self.passes = core.passes()
        self.report = core.report()
        self.arcs = []
        seen = {}
        self.flows, self.reduced_costs = {}, {}
        for index, arc in enumerate(rows["arcs"]):
            row = dict(arc, **{"from": node[arc["from"]], "to": node[arc["to"]]})
            ends = (row["from"], row["to"])
            if given.multi and given.keys is not None:
                key = ends + (given.keys[index],)
            else:
                count = seen.get(ends, 0)
                seen[ends] = count + 1
                key = ends if count == 0 else ends + (count,)
            row["key"] = key
            self.arcs.append(row)
            self.flows[key] = row["flow"]
            self.reduced_costs[key] = row["reduced_cost"]
        self.nodes = [dict(n, name=node[n["node"]]) for n in rows["nodes"]]
        self.potentials = {n["name"]: n["potential"] for n in self.nodes}
        self.imbalances = {n["name"]: n["imbalance"] for n in self.nodes}

    def arcs_frame(self):
        import pandas
        return pandas.DataFrame([{k: v for k, v in a.items() if k != "key"} for a in self.arcs])

    def nodes_frame(self):
        import pandas
        return pandas.DataFrame(self.nodes).set_index("name")

    def _repr_svg_(self):
        return self._svg

    def __repr__(self):
        return "<korvel.Result %s: input %g, output %g, cost %g, %d passes>" % (
            self.verdict, self.input_flow, self.output_flow, self.cost, self.iteration)


def solve(network, precision="double", large=True, source=None, sink=None, resource=None,
          format=None, language="en", max_passes=1000000):
    """Runs the method to the end on `network` and returns its Result."""
    session = Session(network, source=source, sink=sink, resource=resource,
                      precision=precision, large=large, format=format, language=language)
    session.run(max_passes)
    return session.result()
