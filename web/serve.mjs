// A small static file server for the web build, on this machine unless told otherwise.
//
//   node web/serve.mjs [DIR] [PORT] [HOST]   # build-web, 8080 (0: any free), 127.0.0.1
//
// Serves DIR at http://HOST:PORT/ with the types browsers insist on (application/wasm for
// streaming compilation) and no caching, so a rebuilt game is what the next reload gets.
import { createServer } from 'node:http';
import { readFile, realpath, stat } from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
};

const notFound = () => Object.assign(new Error('not found'), { code: 'ENOENT' });

// Whether `file` is `root` itself or lies inside it: whole path segments, so a sibling folder
// whose name starts like the root's ("build-web-test" beside "build-web") is outside.
export function inside(root, file) {
  return file === root || file.startsWith(root.endsWith(sep) ? root : root + sep);
}

// The file under `root` a request path names, or an ENOENT error. Encoded separators are
// refused outright (no file name of ours has one), dot segments may not climb out, and the
// file found must still lie inside the root once symbolic links are followed.
export async function fileFor(root, realRoot, pathname) {
  if (/%2f|%5c|%00/i.test(pathname)) throw notFound();
  let path;
  try {
    path = decodeURIComponent(pathname);
  } catch {
    throw notFound();
  }
  let file = resolve(root, '.' + path);
  if (!inside(root, file)) throw notFound();
  if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
  if (!inside(realRoot, await realpath(file))) throw notFound();
  return file;
}

export async function serve(dir, port = 0, host = '127.0.0.1') {
  const root = resolve(dir);
  const realRoot = await realpath(root);
  const server = createServer(async (req, res) => {
    try {
      const file = await fileFor(root, realRoot, new URL(req.url, 'http://x').pathname);
      const body = await readFile(file);
      res.writeHead(200, {
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Content-Length': body.length,
        'Cache-Control': 'no-store',
      });
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch (e) {
      res.writeHead(e.code === 'ENOENT' || e.code === 'ENOTDIR' ? 404 : 500, { 'Content-Type': 'text/plain' });
      res.end(e.code === 'ENOENT' || e.code === 'ENOTDIR' ? 'not found\n' : 'error\n');
    }
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => ok(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const dir = process.argv[2] || 'build-web';
  const port = Number(process.argv[3] || 8080);
  const host = process.argv[4] || '127.0.0.1';
  const server = await serve(dir, port, host);
  console.log(`serving ${resolve(dir)} at http://${host}:${server.address().port}/ (Ctrl+C stops)`);
}
