// The browser build's file server: it serves what lies in its folder and nothing beside it,
// however the request path is spelled.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { mkdtempSync, mkdirSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from '../../web/serve.mjs';

// GET with the path exactly as written (no client-side normalising).
function get(port, path) {
  return new Promise((ok, fail) => {
    const req = request({ host: '127.0.0.1', port, path, method: 'GET' }, (res) => {
      let body = '';
      res.on('data', (c) => (body += c));
      res.on('end', () => ok({ status: res.statusCode, body, type: res.headers['content-type'] }));
    });
    req.on('error', fail);
    req.end();
  });
}

test('serves its folder and refuses every way out of it', async (t) => {
  const top = mkdtempSync(join(tmpdir(), 'td-serve-'));
  const root = join(top, 'build-web');
  mkdirSync(join(root, 'sub'), { recursive: true });
  writeFileSync(join(root, 'index.html'), 'the game');
  writeFileSync(join(root, 'index.wasm'), 'wasm');
  writeFileSync(join(root, 'sub', 'a.json'), '{}');
  mkdirSync(join(top, 'build-web-test'));
  writeFileSync(join(top, 'build-web-test', 'package.json'), 'SECRET sibling');
  writeFileSync(join(top, 'secret.txt'), 'SECRET above');
  symlinkSync(top, join(root, 'up'));                              // a folder link out
  symlinkSync(join(top, 'secret.txt'), join(root, 'leak.txt'));    // a file link out
  symlinkSync(join(root, 'sub', 'a.json'), join(root, 'same.json')); // a link that stays inside

  const server = await serve(root, 0);
  const port = server.address().port;
  t.after(() => {
    server.close();
    rmSync(top, { recursive: true, force: true });
  });

  const served = [
    ['/', 'the game', 'text/html; charset=utf-8'],
    ['/index.wasm', 'wasm', 'application/wasm'],
    ['/sub/a.json', '{}', 'application/json'],
    ['/sub/../index.html', 'the game', 'text/html; charset=utf-8'],
    ['/same.json', '{}', 'application/json'],
  ];
  for (const [path, body, type] of served) {
    const r = await get(port, path);
    assert.equal(r.status, 200, path);
    assert.equal(r.body, body, path);
    assert.equal(r.type, type, path);
  }

  const refused = [
    '/../secret.txt',
    '/../build-web-test/package.json',
    '/%2e%2e/secret.txt',
    '/%2E%2E/build-web-test/package.json',
    '/..%2fsecret.txt',
    '/..%2fbuild-web-test%2fpackage.json',
    '/%2e%2e%2fbuild-web-test%2fpackage.json',
    '/sub%2f..%2f..%2fsecret.txt',
    '/..%5csecret.txt',
    '/up/secret.txt',
    '/up/build-web-test/package.json',
    '/leak.txt',
    '/%E0%A4%A',      // not decodable
    '/index.html%00',
  ];
  for (const path of refused) {
    const r = await get(port, path);
    assert.equal(r.status, 404, path);
    assert.ok(!r.body.includes('SECRET'), path);
  }
});
