"use strict";
// Talks to the program: every command is a POST of its name, the answer is plain text.
async function rvPost(command) {
  const r = await fetch("js/" + command, { method: "POST", cache: "no-store", credentials: "same-origin" });
  if (!r.ok) throw new Error("HTTP " + r.status);
  return r.text();
}

// The status line: length of the rest, then fields separated by ";".
function rvParseStatus(line) {
  const cut = line.indexOf(";");
  const rest = line.substring(cut + 1);
  if (parseInt(line.substring(0, cut), 10) !== rest.length) return null;
  const f = rest.split(";");
  if (f.length < 27) return null;
  const num = (a, b) => f.slice(a, b).map(x => parseInt(x, 10));
  return { wert: num(0, 8), status: parseInt(f[8], 10), color: num(9, 17), label: num(17, 25),
           blocks: parseInt(f[25], 10), info: parseInt(f[26], 10), extra: f.slice(27).join(";") };
}
