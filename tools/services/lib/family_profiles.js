// The family profile service: the child profiles of a family account, each with a nickname, an avatar and a
// birthday. A family reaches only its own profiles, under the user id of its bearer token. Profiles last until the
// services stop.
import { randomUUID } from 'node:crypto';

import { HttpError } from './standin.js';

/// The family service's route; a host's `familyServiceRoute` is the stand-in's address followed by it.
export const familyServiceRoute = '/family/v1/users';

const lastMonth = 11;
const lastDay = 31;

function requireJson(request) {
    const type = request.headers['content-type'] ?? '';
    if (!/^application\/json(;|$)/.test(type)) throw new HttpError(415, 'the body must be application/json');
}

/// A birthday is the year, the month from 0 to 11 and the day from 1 to 31.
function birthdayOf(value) {
    const valid = Array.isArray(value) && value.length === 3 && value.every(Number.isInteger) &&
        value[1] >= 0 && value[1] <= lastMonth && value[2] >= 1 && value[2] <= lastDay;
    if (!valid) throw new HttpError(400, '"birthday" must be [year, month 0-11, day 1-31]');
    return [...value];
}

function avatarOf(value) {
    const keys = typeof value === 'object' && value !== null && !Array.isArray(value) ? Object.keys(value) : [];
    if (keys.length !== 1 || keys[0] !== 'emoteId' || typeof value.emoteId !== 'string' || !value.emoteId.trim())
        throw new HttpError(400, '"avatar" must be {"emoteId": a text}');
    return { emoteId: value.emoteId };
}

/// The members that a create or update body may have: a nickname, and an avatar and a birthday when they are known.
function profileBody(body) {
    if (typeof body !== 'object' || body === null || Array.isArray(body))
        throw new HttpError(400, 'the body must be a profile object');
    for (const key of Object.keys(body))
        if (!['nickname', 'avatar', 'birthday'].includes(key))
            throw new HttpError(400, `"${key}" is no member of a profile`);
    if (typeof body.nickname !== 'string' || body.nickname.trim() === '')
        throw new HttpError(400, 'the body needs a text "nickname"');
    return {
        nickname: body.nickname,
        ...(body.avatar !== undefined ? { avatar: avatarOf(body.avatar) } : {}),
        ...(body.birthday !== undefined ? { birthday: birthdayOf(body.birthday) } : {}),
    };
}

const record = ({ id, nickname, avatar, birthday }) =>
    ({ id, nickname, ...(avatar ? { avatar } : {}), ...(birthday ? { birthday } : {}) });

export function addFamilyProfileRoutes(standIn) {
    /// Each family's profiles, in the order in which they were made, by the family's user id.
    const families = new Map();

    /// The caller's own family; another family's user id is refused.
    function familyOf(user, userId) {
        if (user.sub !== userId) throw new HttpError(403, 'this is another family');
        if (!families.has(userId)) families.set(userId, []);
        return families.get(userId);
    }

    function profileOf(family, id) {
        const found = family.find((profile) => profile.id === id);
        if (!found) throw new HttpError(404, 'the family has no such profile');
        return found;
    }

    const family = `${familyServiceRoute}/{userId}/family`;

    standIn.route('GET', family, {}, ({ user, params }) => ({ profiles: familyOf(user, params.userId).map(record) }));

    standIn.route('POST', family, {}, ({ request, user, params, body }) => {
        requireJson(request);
        const profile = { id: randomUUID(), ...profileBody(body) };
        familyOf(user, params.userId).push(profile);
        return record(profile);
    });

    standIn.route('GET', `${family}/{id}`, {}, ({ user, params }) =>
        record(profileOf(familyOf(user, params.userId), params.id)));

    // A member that the body leaves out keeps its value.
    standIn.route('PUT', `${family}/{id}`, {}, ({ request, user, params, body }) => {
        requireJson(request);
        const profile = profileOf(familyOf(user, params.userId), params.id);
        Object.assign(profile, profileBody(body));
        return record(profile);
    });

    standIn.route('DELETE', `${family}/{id}`, {}, ({ user, params }) => {
        const profiles = familyOf(user, params.userId);
        profiles.splice(profiles.indexOf(profileOf(profiles, params.id)), 1);
    });
}
