"""Readers for HTML pages written by the export: headless Chromium, which
loads pages in frames of a small harness page and reports what it rendered
(cell texts, computed colours, resolved links), and Python's html.parser."""

import html.parser
import json
import os
import subprocess
import tempfile

CHROMIUM = "/usr/bin/chromium"

_HARNESS = """<html><body><pre id="out">pending</pre>
%(frames)s
<script>
function describe(frame) {
  const d = frame.contentDocument, w = d.defaultView;
  const style = e => w.getComputedStyle(e);
  // Cell texts of every row; colours and fonts of the first rows only.
  const rows = [...d.querySelectorAll('table:not(.TrBC) tr')];
  const frameTable = d.querySelector('table.TrBC');
  return {
    title: d.title, charset: d.characterSet,
    bodyBg: style(d.body).backgroundColor, bodyColor: style(d.body).color,
    frameBg: frameTable ? style(frameTable).backgroundColor : null,
    links: [...d.querySelectorAll('a')].map(a => ({href: a.href, raw: a.getAttribute('href'), text: a.innerText})),
    sheets: [...d.querySelectorAll('link')].map(l => l.getAttribute('href')),
    texts: rows.map(tr => [...tr.cells].map(td => td.innerText)),
    styles: rows.slice(0, 3).map(tr => [...tr.cells].map(td => ({
      bg: style(td).backgroundColor, color: style(td).color, weight: style(td).fontWeight,
      family: style(td).fontFamily, align: style(td).textAlign.replace('-webkit-', '')})))};
}
window.addEventListener('load', () => {
  const result = {};
  for (const f of document.querySelectorAll('iframe')) result[f.id] = describe(f);
  document.getElementById('out').textContent = JSON.stringify(result);
});
</script></body></html>
"""


class _PreText(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.inside, self.text = False, ""

    def handle_starttag(self, tag, attrs):
        self.inside = self.inside or (tag == "pre" and ("id", "out") in attrs)

    def handle_endtag(self, tag):
        if tag == "pre":
            self.inside = False

    def handle_data(self, data):
        if self.inside:
            self.text += data


def render(pages):
    """Loads every page (a dict of name -> path) in headless Chromium and
    returns, per name, what the browser made of it."""
    with tempfile.TemporaryDirectory() as tmp:
        frames = "\n".join('<iframe id="%s" src="file://%s"></iframe>' % (name, os.path.abspath(path))
                           for name, path in pages.items())
        harness = os.path.join(tmp, "harness.html")
        with open(harness, "w") as f:
            f.write(_HARNESS % {"frames": frames})
        dom = subprocess.run(
            [CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--allow-file-access-from-files", "--user-data-dir=" + os.path.join(tmp, "profile"),
             "--dump-dom", "file://" + harness],
            capture_output=True, timeout=120, check=True).stdout.decode("utf-8")
    reader = _PreText()
    reader.feed(dom)
    return json.loads(reader.text)


class TableReader(html.parser.HTMLParser):
    """Collects the text of every cell of the data table, row by row (the
    frame table drawn around it is left out), and records the elements
    opened and closed, so that tests can check the page holds together."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.rows, self.cell, self.open, self.closed = [], None, [], []
        self.tables = []   # for each open table: is it the frame?

    def in_data_table(self):
        return bool(self.tables) and not self.tables[-1]

    def handle_starttag(self, tag, attrs):
        self.open.append(tag)
        if tag == "table":
            self.tables.append(("class", "TrBC") in attrs)
        elif tag == "tr" and self.in_data_table():
            self.rows.append([])
        elif tag == "td" and self.in_data_table():
            self.cell = ""
        elif tag == "br" and self.cell is not None:
            self.cell += "\n"

    def handle_endtag(self, tag):
        self.closed.append(tag)
        if tag == "table" and self.tables:
            self.tables.pop()
        elif tag == "td" and self.cell is not None:
            self.rows[-1].append(self.cell)
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


def read_table(path, encoding="cp1252"):
    reader = TableReader()
    with open(path, "rb") as f:
        reader.feed(f.read().decode(encoding))
    reader.close()
    return reader
