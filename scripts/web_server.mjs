// A small static server for the browser build: the right types (application/wasm for .wasm, so
// browsers compile it while it downloads), gzip when the browser accepts it, no caching.
//   node scripts/web_server.mjs DIR [--host ADDR] [--port N]
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.png': 'image/png', '.ico': 'image/x-icon',
};

export function serve(root, { host = '127.0.0.1', port = 8080 } = {}) {
  root = resolve(root);
  const server = createServer(async (req, res) => {
    let path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    if (!file.startsWith(root)) { res.writeHead(403).end(); return; }
    let body;
    try { body = await readFile(file); } catch { res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found'); return; }
    const headers = { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      body = gzipSync(body, { level: 9 });
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers).end(body);
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => ok(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const opt = { host: '127.0.0.1', port: 8080 };
  let dir = null;
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--host') opt.host = args[++i];
    else if (args[i] === '--port') opt.port = Number(args[++i]);
    else dir = args[i];
  }
  if (!dir || !Number.isInteger(opt.port)) {
    console.error('usage: web_server.mjs DIR [--host ADDR] [--port N]');
    process.exit(2);
  }
  const server = await serve(dir, opt);
  const { address, port } = server.address();
  console.log(`Plumbix: serving ${dir} on http://${address.includes(':') ? `[${address}]` : address}:${port}/`);
}
