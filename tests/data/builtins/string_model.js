// Reference for the string methods' differential test: reads cases, one per
// line (op, text as UTF-8 hex, arguments as JSON), and prints each result as
// UTF-8 hex (split: the pieces' hex joined by ","). Designed differences of
// the player are applied by rule: split drops the empty piece after a
// trailing delimiter and gives no piece for the empty text.
const lines = require('fs').readFileSync(0, 'utf8').split('\n').filter((l) => l.length > 0);
const hex = (s) => Buffer.from(s, 'utf8').toString('hex');
const out = [];
for (const line of lines) {
  const [op, textHex, argsJson] = line.split('\t');
  const text = Buffer.from(textHex, 'hex').toString('utf8');
  const args = JSON.parse(argsJson);
  let r;
  switch (op) {
  case 'slice': r = hex(text.slice(...args)); break;
  case 'substring': r = hex(text.substring(...args)); break;
  case 'fromCharCode': r = hex(String.fromCharCode(...args)); break;
  case 'split': {
    const d = args[0];
    let pieces = args.length > 1 ? text.split(d, args[1]) : text.split(d);
    const full = text.split(d);
    if (text === '') pieces = [];
    else if (d !== '' && text.endsWith(d) && pieces.length === full.length && pieces[pieces.length - 1] === '') pieces.pop();
    r = pieces.map(hex).join(',');
    break;
  }
  default: r = 'unknown';
  }
  out.push(r);
}
process.stdout.write(out.join('\n') + '\n');
