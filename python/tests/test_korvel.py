"""The module korvel against korvel-cli: every input kind gives the run of the
network text, a session steps and goes back as the window does, and the
reader's refusals arrive as exceptions with their line and field."""

import json
import os
import pathlib
import subprocess

import pytest

import korvel

CLI = os.environ.get("KORVEL_CLI", "korvel-cli")
SAMPLES = pathlib.Path(os.environ.get("KORVEL_SAMPLES", "samples"))
GENERATOR = os.environ.get("KORVEL_GENERATOR")

TEXT = "3 3 0 2 10\n0 1 8 2 0.9\n1 2 6 1.5 0.8\n0 2 3 5 1\n"
ARCS = [("plant", "hub", 8, 2, 0.9), ("hub", "town", 6, 1.5, 0.8), ("plant", "town", 3, 5, 1)]
ENDS = dict(source="plant", sink="town", resource=10)
CSV = "# source=plant sink=town resource=10\nfrom;to;capacity;price;gain\n" + "".join(
    "%s;%s;%s;%s;%s\n" % arc for arc in ARCS)
NAMES = {"0": "plant", "1": "hub", "2": "town"}


def cli_state(text, precision="double"):
    run = subprocess.run([CLI, "--json", "--precision", precision, "-"], input=text.encode(),
                         capture_output=True, check=True, env=dict(os.environ, LC_ALL="C"))
    return json.loads(run.stdout)


def same(value):
    """A number as korvel-cli's JSON writes it: not-a-number and the infinities by name."""
    if isinstance(value, list):
        return [same(v) for v in value]
    if isinstance(value, float) and value != value:
        return "NAN"
    if isinstance(value, float) and value in (float("inf"), float("-inf")):
        return "INF" if value > 0 else "-INF"
    return value


def tuples_input():
    return ARCS, ENDS


def csv_input():
    return CSV, {}


def json_path_input(tmp_path):
    path = tmp_path / "network.json"
    path.write_text(json.dumps({"nodes": ["plant", "hub", "town"], **ENDS, "arcs": [
        dict(zip(("from", "to", "capacity", "price", "gain"), arc)) for arc in ARCS]}))
    return path, {}


def frame_input():
    pandas = pytest.importorskip("pandas")
    return pandas.DataFrame(ARCS, columns=["from", "to", "capacity", "price", "gain"]), ENDS


def graph_input(multi):
    networkx = pytest.importorskip("networkx")
    graph = networkx.MultiDiGraph() if multi else networkx.DiGraph()
    for tail, head, capacity, price, gain in ARCS:
        # weight stands for the price, as NetworkX's own min-cost flow names it.
        graph.add_edge(tail, head, capacity=capacity, weight=price, gain=gain)
    return graph, ENDS


INPUTS = {
    "tuples": lambda tmp: tuples_input(),
    "csv text": lambda tmp: csv_input(),
    "json path": json_path_input,
    "DataFrame": lambda tmp: frame_input(),
    "DiGraph": lambda tmp: graph_input(False),
    "MultiDiGraph": lambda tmp: graph_input(True),
}


@pytest.mark.parametrize("kind", sorted(INPUTS))
def test_every_input_kind_gives_the_run_of_the_text(kind, tmp_path):
    network, ends = INPUTS[kind](tmp_path)
    result = korvel.solve(network, **ends)
    expected = cli_state(TEXT)
    assert result.input_flow == expected["inputFlow"]
    assert result.output_flow == expected["outputFlow"]
    assert result.cost == expected["totalCost"]
    assert result.verdict == expected["verdict"] == "right"
    assert [result.potentials[NAMES[str(v)]] for v in range(3)] == expected["nodePotential"]
    flows = [result.flows[("plant", "hub")], result.flows[("hub", "town")],
             result.flows[("plant", "town")]] if kind != "MultiDiGraph" else [
        result.flows[("plant", "hub", 0)], result.flows[("hub", "town", 0)],
        result.flows[("plant", "town", 0)]]
    assert flows == expected["arcFlow"]


def test_a_path_and_a_text_read_as_the_window_reads_them():
    by_path = korvel.solve(SAMPLES / "example.txt")
    by_text = korvel.solve((SAMPLES / "example.txt").read_text())
    assert by_path.flows == by_text.flows
    assert by_path.potentials.keys() == {0, 1, 2}
    assert by_path.verdict == "right" and by_path.reasons == []


def test_parallel_arcs_are_told_apart():
    result = korvel.solve([("a", "b", 1, 1, 1), ("a", "b", 5, 2, 1)], source="a", sink="b",
                          resource=3)
    assert result.flows == {("a", "b"): 1.0, ("a", "b", 1): 2.0}


def test_a_session_steps_goes_back_and_explains():
    session = korvel.Session(ARCS, **ENDS)
    assert session.iteration == 0 and not session.finished
    while session.step():
        pass
    passes = session.passes
    assert session.finished and len(passes) == session.iteration
    assert [p["pass"] for p in passes] == list(range(1, session.iteration + 1))
    assert passes[-1]["kind"] == "end"
    assert any(p["kind"] == "path" and p["path_arcs"] for p in passes)
    assert all(p["explanation"] for p in passes)
    assert session.explanation(1) == passes[0]["explanation"]
    ended = session.result()
    assert session.back() and session.iteration == ended.iteration - 1
    assert not session.finished
    assert session.result().verdict == "unjudged"
    session.run()
    assert session.result().flows == ended.flows
    assert "Input flow" in session.report or "Входной" in session.report


def test_frames_and_the_picture():
    pytest.importorskip("pandas")
    result = korvel.solve(ARCS, **ENDS)
    arcs = result.arcs_frame()
    assert list(arcs["from"]) == ["plant", "hub", "plant"]
    assert {"flow", "reduced_cost", "class", "at_bound"} <= set(arcs.columns)
    assert result.nodes_frame().loc["hub", "potential"] == result.potentials["hub"]
    assert "<svg" in result._repr_svg_()


@pytest.mark.parametrize("network, ends, message", [
    ("from,to,capacity,price,gain\na,b,1,-1,1\n", dict(source="a", sink="b", resource=1),
     'Line 2, field "price": "-1": a price cannot be negative.'),
    ("3 1 0 2 10\n0 1 x 2 1\n", {}, 'Line 2, field 3 (c — capacity): "x" is not a number.'),
    ([("a", "b", 1, 1, 0)], dict(source="a", sink="b", resource=1),
     'Line 2 (arc 1), field "gain": "0": a gain cannot be 0.'),
    ([("a", "b", 1, 1, 1)], dict(source="c", sink="b", resource=1), '"c" is no node.'),
])
def test_refusals_are_exceptions_with_the_readers_words(network, ends, message):
    with pytest.raises(korvel.KorvelError) as refused:
        korvel.solve(network, **ends)
    assert message in str(refused.value)
    assert isinstance(refused.value, ValueError)


def generated():
    texts = [(SAMPLES / name).read_text() for name in ("example.txt", "cycle.txt", "series.txt")]
    if GENERATOR:
        for kind in ("unit", "losses", "gains", "mixed"):
            for seed in (1, 2, 3):
                texts.append(subprocess.run([GENERATOR, kind, "10", "25", str(seed)],
                                            capture_output=True, check=True, text=True).stdout)
        for seed in (1, 2, 3, 4, 5):
            texts.append(subprocess.run([GENERATOR, "wild", "0", "0", str(seed)],
                                        capture_output=True, check=True, text=True).stdout)
    return texts


@pytest.mark.parametrize("precision", ["single", "double"])
def test_agrees_with_korvel_cli_on_the_proof_set(precision):
    for text in generated():
        expected = cli_state(text, precision)
        result = korvel.solve(text, precision=precision, format="text")
        assert same([result.flows[a["key"]] for a in result.arcs]) == expected["arcFlow"]
        assert same([n["potential"] for n in result.nodes]) == expected["nodePotential"]
        assert same([result.input_flow, result.output_flow, result.cost]) == [
            expected["inputFlow"], expected["outputFlow"], expected["totalCost"]]
        assert result.verdict == expected.get("verdict", "unjudged")
