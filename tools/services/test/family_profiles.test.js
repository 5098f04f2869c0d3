// The family profile service: a family account's child profiles, with the bodies exactly as the family host writes
// them.
import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';

import * as run from './support.js';

const mo = '27a9c3e1-parent-mo';
const ada = '5b1f0a52-teacher-ada';
let settings;
const tokens = {};

// Its calls change what the families hold, so it has a run of its own.
before(async () => {
    settings = (await run.startServices()).settings;
    for (const [username, password] of [['mo', 'kitchen-table'], ['ada', 'counting-stars']]) {
        const signIn = await run.signIn(settings, 'family', { username, password });
        tokens[username] = (await run.exchangeCode(settings, 'family', signIn)).body.access_token;
    }
});

/// A request as the family host sends it: the body is the text given, as it stands.
async function ask(method, path, { as = 'mo', text, type = 'application/json', family = mo } = {}) {
    const headers = { ...(as ? { authorization: `Bearer ${tokens[as] ?? as}` } : {}),
                      ...(text !== undefined ? { 'content-type': type } : {}) };
    const response = await fetch(`${settings.backendUrl}/family/v1/users/${family}/family${path}`,
                                 { method, headers, body: text });
    const body = await response.text();
    return { status: response.status, body: body ? JSON.parse(body) : undefined };
}

describe('the family profile service', () => {
    test('creates, reads, updates and deletes a family\'s child profiles', async () => {
        const created = await ask('POST', '', { text: '{"nickname":"Lio" }' });
        assert.equal(created.status, 200);
        assert.deepEqual(Object.keys(created.body), ['id', 'nickname'], 'a new profile has no avatar or birthday');
        const { id } = created.body;
        assert.equal(created.body.nickname, 'Lio');

        const full = '{"nickname":"Lio \\"the box\\" \\\\ B." , "birthday":[2019, 0, 31], "avatar": { "emoteId": "sheep" }}';
        const updated = await ask('PUT', `/${id}`, { text: full });
        const lio = { id, nickname: 'Lio "the box" \\ B.', avatar: { emoteId: 'sheep' }, birthday: [2019, 0, 31] };
        assert.deepEqual(updated, { status: 200, body: lio });
        assert.deepEqual((await ask('GET', `/${id}`)).body, lio);

        // A member left out keeps its value.
        assert.deepEqual((await ask('PUT', `/${id}`, { text: '{"nickname":"Lio" , "birthday":[2018, 11, 1]}' })).body,
                         { ...lio, nickname: 'Lio', birthday: [2018, 11, 1] });

        const second = (await ask('POST', '', { text: '{"nickname":"Noa" }' })).body;
        assert.deepEqual((await ask('GET', '')).body.profiles.map((p) => p.nickname), ['Lio', 'Noa']);
        assert.equal((await ask('DELETE', `/${id}`)).status, 204);
        assert.equal((await ask('GET', `/${id}`)).status, 404);
        assert.deepEqual((await ask('GET', '')).body, { profiles: [second] });
        await ask('DELETE', `/${second.id}`);
    });

    test('keeps each family to its own profiles', async () => {
        const { id } = (await ask('POST', '', { text: '{"nickname":"Sami" }' })).body;
        assert.deepEqual((await ask('GET', '', { as: 'ada', family: ada })).body, { profiles: [] });
        assert.equal((await ask('GET', '', { as: 'ada' })).status, 403);
        assert.equal((await ask('GET', `/${id}`, { as: 'ada', family: ada })).status, 404);
        assert.equal((await ask('PUT', `/${id}`, { as: 'ada', text: '{"nickname":"x" }' })).status, 403);
        assert.equal((await ask('DELETE', `/${id}`, { as: 'ada' })).status, 403);
        for (const who of ['', `${tokens.mo}x`])
            assert.equal((await ask('GET', '', { as: who })).status, 401);
        await ask('DELETE', `/${id}`);
    });

    test('refuses a body that the family host would never send', async () => {
        const cases = [
            ['{"nickname":"" }', 400], ['{"nickname":"   " }', 400], ['{"name":"Lio" }', 400], ['[]', 400],
            ['{"nickname":"Lio" , "birthday":[2019, 12, 1]}', 400], ['{"nickname":"Lio" , "birthday":[2019, 0, 0]}', 400],
            ['{"nickname":"Lio" , "birthday":[2019, 0]}', 400], ['{"nickname":"Lio" , "birthday":["2019", 0, 1]}', 400],
            ['{"nickname":"Lio" , "avatar": { "emoteId": " " }}', 400], ['{"nickname":"Lio" , "avatar": "sheep"}', 400],
            ['{"nickname":"Lio" ', 400],
        ];
        for (const [text, status] of cases)
            assert.equal((await ask('POST', '', { text })).status, status, text);
        assert.equal((await ask('POST', '', { text: '{"nickname":"Lio" }', type: 'text/plain' })).status, 415);
        assert.equal((await ask('PUT', '/nobody', { text: '{"nickname":"Lio" }' })).status, 404);
        assert.equal((await ask('DELETE', '/nobody')).status, 404);
        assert.deepEqual((await ask('GET', '')).body, { profiles: [] }, 'nothing was made');
    });
});
